#pragma once
// The practice server's own reader of the leave-the-table report a self-judged table puzzle sends before
// it ends: [152][190][table number][3] and then [152][22][5][0].
#include <optional>
#include <string>

std::optional<std::string> ReadTableLeave(const std::string& message);
