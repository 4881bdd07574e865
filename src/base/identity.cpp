#include "base/identity.h"

#include "base/errors.h"
#include "platform/clock.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitsValue(std::string_view digits) {
    int v = 0;
    for (char c : digits) {
        if (!IsDigit(c)) throw ConvertError();
        v = v * 10 + (c - '0');
    }
    return v;
}

bool IsLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

}  // namespace

char IdCheckCharacter(std::string_view number) {
    static constexpr int Weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char Checks[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    if (number.size() < 17) throw ConvertError();
    int sum = 0;
    for (size_t i = 0; i < 17; ++i) {
        if (!IsDigit(number[i])) throw ConvertError();
        sum += (number[i] - '0') * Weights[i];
    }
    return Checks[sum % 11];
}

int CheckIdentityNumber(std::string_view number) {
    if (number.size() != 18) return 1;
    const int century = DigitsValue(number.substr(6, 2));
    if (century < 18 || century > 20) return 2;
    const int month = DigitsValue(number.substr(10, 2));
    if (month < 1 || month > 12) return 3;
    const int day = DigitsValue(number.substr(12, 2));
    const int year = DigitsValue(number.substr(6, 4));
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        if (day < 1 || day > 31) return 4;
        break;
    case 4: case 6: case 9: case 11:
        if (day < 1 || day > 30) return 5;
        break;
    default:
        if (day < 1 || day > (IsLeapYear(year) ? 29 : 28)) return 6;
    }
    char check = number[17] == 'x' ? 'X' : number[17];
    if (check != IdCheckCharacter(number)) return 7;
    const platform::LocalDateTime now = platform::LocalNow();
    // Of age the day after the 18th birthday: a holder whose 18th birthday is today is still under age.
    const bool ofAge = year + 18 < now.year || (year + 18 == now.year && (month < now.month || (month == now.month && day < now.day)));
    return ofAge ? 0 : 8;
}
