#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "base/Nombres.h"

namespace korvel {
namespace {

// A field or a word that must be a whole number and nothing else.
TEST(Nombres, EntierSaisi) {
    const struct {
        const char* texte;
        std::optional<std::int64_t> attendu;
    } cas[] = {
        {"12", 12},        {" 12 ", 12},  {"+5", 5},    {"-5", -5},
        {"+-5", {}},       {"", {}},      {" ", {}},    {"5a", {}},
        {"a5", {}},        {"1 2", {}},   {"+", {}},    {"99999999999999999999", INT64_MAX},
        {"-99999999999999999999", INT64_MIN},
    };
    for (const auto& c : cas) EXPECT_EQ(EntierSaisi(c.texte), c.attendu) << '"' << c.texte << '"';
}

}  // namespace
}  // namespace korvel
