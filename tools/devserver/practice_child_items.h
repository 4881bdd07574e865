#pragma once
// The practice server's books of the own child's items: what the child carries and wears, the items
// that went between the child and the player's bag, and the money its sales brought. It answers the
// child commands about items, names and skills as a real server does (message 191), and refuses what
// the books do not hold: an item put on the child must be in the bag, one taken back or worn on the child.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PracticeChildCommand;
struct PracticeShopItem;

struct PracticeChildItem {
    uint16_t item = 0;
    uint16_t value = 0;
    uint8_t uses = 0;
    bool operator==(const PracticeChildItem&) const = default;
};

// What the own child carries before any command: a woodcutting axe with 20 uses and a seed.
inline const std::vector<PracticeChildItem> PracticeChildStartItems = {{45010, 0, 20}, {44201, 0, 1}};

// The one record of the own child's items: the greeting's block is written from it and the child
// commands change it, so the client and the books start alike and stay alike.
class PracticeChildBook {
public:
    static constexpr size_t ChildRoom = 300;
    static constexpr uint32_t SalePrice = 10;  // each sold stack

    explicit PracticeChildBook(int32_t ownId = 0) : child(PracticeChildStartItems), ownId_(ownId) {}

    // The 191 answers to one child command; none for commands the books do not answer. The bag is the
    // player's bag as the shop's ledger keeps it.
    std::vector<std::string> Answer(const PracticeChildCommand& command, std::vector<PracticeShopItem>& bag);

    std::vector<PracticeChildItem> child;  // the child's carried items
    std::array<PracticeChildItem, 9> worn{};
    uint32_t money = 0;
    std::string name;
    std::array<uint8_t, 24> skills{};
    int32_t nanny = 0;

private:
    int32_t ownId_;
};
