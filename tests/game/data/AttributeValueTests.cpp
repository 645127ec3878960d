/*
 * Pins how a typed number and its flat-or-percentage variant compare, copy, apply and travel
 * through JSON. An effect extends a value, so the result of Equals and CopyFrom depends on the
 * type the caller sees it as. Percentages are taken from a base passed alongside the running
 * total, which keeps several effects from compounding. JSON tests feed small documents through a
 * JsonReader whose file and field names come back in errors.
 */
#include "game/core/data/AttributeEffect.h"
#include "game/core/data/AttributeValue.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Tessarin::Corvantine::Core::Data;

namespace {

TEST(AttributeValue, EmptyReadsAsCharmZero) {
    const AttributeValue v;
    EXPECT_EQ(v.Type, Attribute::Charm);
    EXPECT_EQ(v.Value, 0);
    const AttributeEffect e;
    EXPECT_EQ(e.ValueType, ValueType::Flat);
}

TEST(AttributeValue, EffectsCompareAndCopyByTheTypeTheyAreSeenAs) {
    const AttributeEffect percent(Attribute::Beauty, ValueType::Percentage, 10);
    const AttributeEffect flat(Attribute::Beauty, ValueType::Flat, 10);
    const AttributeValue& percentAsValue = percent;
    const AttributeValue& flatAsValue = flat;
    // Seen as plain values, the two effects match on Type and Value (Beauty, 10) although one is a
    // percentage; the comparison on the next line sees the ValueType and fails.
    EXPECT_TRUE(percentAsValue.Equals(flatAsValue));
    EXPECT_FALSE(percent.Equals(flat));
    EXPECT_TRUE(percent.Equals(AttributeEffect(percent)));

    AttributeEffect target(Attribute::Gems, ValueType::Flat, 1);
    AttributeValue& targetAsValue = target;
    targetAsValue.CopyFrom(percentAsValue);  // the virtual slot: Type and Value only
    EXPECT_EQ(target.Type, Attribute::Beauty);
    EXPECT_EQ(target.Value, 10);
    EXPECT_EQ(target.ValueType, ValueType::Flat);
    // Called on the effect type itself, CopyFrom carries ValueType too, so target turns from Flat
    // to Percentage here and not in the copy above.
    target.CopyFrom(percent);
    EXPECT_EQ(target.ValueType, ValueType::Percentage);

    // Copying an effect into a plain value drops the ValueType; the copy is independent.
    AttributeValue copy(percent);
    copy.Value = 99;
    EXPECT_EQ(percent.Value, 10);
    EXPECT_EQ(copy.Type, Attribute::Beauty);
}

TEST(AttributeValue, PercentageIsOfTheBaseRoundedHalfToEven) {
    const struct {
        int32_t base, percent, added;
    } cases[] = {{10, 15, 2},    // 1.5 -> 2
                 {30, 15, 4},    // 4.5 -> 4
                 {25, 10, 2},    // 2.5 -> 2
                 {35, 10, 4},    // 3.5 -> 4
                 {-25, 10, -2},  // -2.5 -> -2
                 {7, 0, 0},
                 {100, -30, -30},
                 {3, 33, 1},
                 // single precision: 16777217 is not a float, it reads as 16777216
                 {16777217, 100, 16777216}};
    // Each row is base, percent and the amount to add, not the adjusted total. Three at 33 percent
    // is 0.99, which rounds up to 1.
    for (const auto& c : cases)
        EXPECT_EQ(AttributeEffect::PercentageOf(c.base, c.percent), c.added) << c.base << " x " << c.percent;
    // Far beyond the 32-bit range the percentage sticks to the end instead of being undefined.
    EXPECT_EQ(AttributeEffect::PercentageOf(2'000'000'000, 2'000'000'000), std::numeric_limits<int32_t>::max());
}

TEST(AttributeValue, EffectsAddWithoutCompounding) {
    const int32_t base = 25;
    int32_t adjusted = base;
    for (const AttributeEffect& e : {AttributeEffect(Attribute::Beauty, ValueType::Percentage, 10),
                                     AttributeEffect(Attribute::Beauty, ValueType::Percentage, 10),
                                     AttributeEffect(Attribute::Beauty, ValueType::Flat, -40)})
        adjusted = e.ApplyTo(adjusted, base);
    // Both percentages use the base of 25, so each 2.5 rounds to 2 and the sum is -11. Compounding
    // would take the second from 27 and add 3.
    EXPECT_EQ(adjusted, 25 + 2 + 2 - 40);  // nothing clamps a negative result
    // 32-bit sums wrap rather than being undefined.
    EXPECT_EQ(AttributeEffect(Attribute::Cash, ValueType::Flat, 1).ApplyTo(std::numeric_limits<int32_t>::max(), 0),
              std::numeric_limits<int32_t>::min());
}

TEST(AttributeValue, ReadsNumbersOrMemberNames) {
    const engine::Json j = engine::Json::parse(
        R"([{"Type":5,"Value":-3},{"Type":"Gems","ValueType":"Percentage","Value":7},{"Value":2}])");
    const auto a = AttributeValue::FromJson(engine::JsonReader(j[0], "test.json", "[0]"));
    EXPECT_TRUE(a.Equals(AttributeValue(Attribute::Followers, -3)));
    const auto e = AttributeEffect::FromJson(engine::JsonReader(j[1], "test.json", "[1]"));
    EXPECT_TRUE(e.Equals(AttributeEffect(Attribute::Gems, ValueType::Percentage, 7)));
    // A missing Type falls back to Charm instead of raising an error.
    EXPECT_EQ(AttributeEffect::FromJson(engine::JsonReader(j[2], "test.json", "[2]")).Type, Attribute::Charm);
    // Names are accepted on reading, but the written form uses numbers: Gems comes back as 6 and
    // Percentage as 1.
    EXPECT_EQ(a.ToJson().dump(), R"({"Type":5,"Value":-3})");
    EXPECT_EQ(e.ToJson().dump(), R"({"Type":6,"Value":7,"ValueType":1})");

    const engine::Json bad = engine::Json::parse(R"({"Type":"Wisdom","Value":1})");
    try {
        AttributeValue::FromJson(engine::JsonReader(bad, "items.json", "Stats[2]"));
        FAIL();
    } catch (const engine::AssetError& err) {
        EXPECT_EQ(err.File(), "items.json");
        // The reader's starting path is extended by the failing member, so a nested error can be
        // traced to its list entry.
        EXPECT_EQ(err.Field(), "Stats[2].Type");
    }
}

}  // namespace
