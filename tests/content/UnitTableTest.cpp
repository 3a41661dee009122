/*
 * Checks the table of 60 unit types, which holds 15 models in four grades, so that a row's index
 * is grade * 15 + model. The rows are built once and shared by the fixture's tests, which only
 * read them. Totals over whole columns guard the bulk of the numbers, while single rows pin names,
 * weapons, pictures, abilities and texts. Later tests feed rows to the level formulas, and the
 * last one builds the complete table without the fixture.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "content/UnitTable.h"

namespace {

class UnitTableTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the tests share one table and must not change
    // it; Row hands out const references for that reason.
    static void SetUpTestSuite() { rows = new std::vector<UnitType>(BuildUnitRows()); }
    static void TearDownTestSuite() { delete rows; }
    // The index is not checked, so i must lie in 0..59.
    static const UnitType& Row(int i) { return (*rows)[i]; }

    template <typename F>
    static long long Sum(F field) {
        long long total = 0;
        for (const UnitType& u : *rows) total += field(u);
        return total;
    }
    // Each row's value weighted by typeIndex + 1, so that swapped cells show.
    template <typename F>
    static long long WeightedSum(F field) {
        long long total = 0;
        // If rows 0 and 1 held 5 and 7, the plain sum would be 12 in either order, but the
        // weighted one is 5 + 14 = 19, or 7 + 10 = 17 after a swap. The + 1 keeps row 0 from
        // dropping out.
        for (const UnitType& u : *rows) total += (u.typeIndex + 1) * field(u);
        return total;
    }
    static std::vector<UnitType>* rows;
};
// Null until SetUpTestSuite runs; a pointer lets the table be built when the suite starts and not
// during static initialisation.
std::vector<UnitType>* UnitTableTest::rows = nullptr;

TEST_F(UnitTableTest, SixtyRowsInTypeIndexOrder) {
    // An assertion that stops the test, because the loop below would read past the end of a
    // shorter table.
    ASSERT_EQ(rows->size(), 60u);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(Row(i).typeIndex, i);
}

// Sums of each column of the per-model table over all four grades.
TEST_F(UnitTableTest, ColumnSums) {
    EXPECT_EQ(Sum([](const UnitType& u) { return u.baseMaxHp; }), 3153);
    EXPECT_EQ(Sum([](const UnitType& u) { return u.hp; }), 3153);
    EXPECT_EQ(Sum([](const UnitType& u) { return u.attack; }), 566);
    EXPECT_EQ(Sum([](const UnitType& u) { return u.weapon.power; }), 566);
    EXPECT_EQ(Sum([](const UnitType& u) { return u.defence; }), 346);
    EXPECT_EQ(Sum([](const UnitType& u) { return u.move; }), 200);
    EXPECT_EQ(Sum([](const UnitType& u) { return u.linkPower; }), 50);
    EXPECT_EQ(WeightedSum([](const UnitType& u) { return u.baseMaxHp; }), 106992);
    EXPECT_EQ(WeightedSum([](const UnitType& u) { return u.attack; }), 20332);
    EXPECT_EQ(WeightedSum([](const UnitType& u) { return u.defence; }), 12536);
    EXPECT_EQ(WeightedSum([](const UnitType& u) { return u.move; }), 7320);
    EXPECT_EQ(WeightedSum([](const UnitType& u) { return u.linkPower; }), 1920);
    // Each of the four grade prices counts for 15 models, which makes 15 * 1000 = 15000.
    EXPECT_EQ(Sum([](const UnitType& u) { return u.price; }), 15 * (100 + 200 + 300 + 400));
    EXPECT_EQ(Sum([](const UnitType& u) { return u.productionCost; }), 15 * (10 + 15 + 20 + 25));
}

TEST_F(UnitTableTest, WeaponOfEachModel) {
    const int weaponOfModel[15] = {1, 0, 2, 11, 4, 1, 5, 9, 4, 3, 7, 3, 6, 1, 11};
    const WeaponTable weapons = BuildWeaponTable();
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        // The weapon depends on the model alone: row 46 is model 46 % 15 = 1 and so has weapon 0
        // in every grade.
        const WeaponType& expected = weapons[weaponOfModel[i % 15]];
        EXPECT_EQ(Row(i).weapon.name, expected.name);
        EXPECT_EQ(Row(i).weapon.reload, expected.reload);
        EXPECT_EQ(Row(i).weapon.shots.size(), (size_t)expected.shotCount);
        // Power is compared with the row's own attack and not with the weapon table, since it
        // differs between units that share a weapon.
        EXPECT_EQ(Row(i).weapon.power, Row(i).attack);
    }
    EXPECT_EQ(Row(46).name, "ドルトムントⅢ-改");
    EXPECT_EQ(Row(46).weapon.power, 18);
}

TEST_F(UnitTableTest, NamesCarryTheGradeSuffixInUtf8) {
    // Spelled as bytes so that the check does not depend on how the compiler encodes Japanese
    // literals.
    EXPECT_EQ(Row(0).name, "\xE3\x83\x96\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\xA9");  // ブライラ
    EXPECT_EQ(Row(15).name, Row(0).name + "\xE2\x85\xA1");  // Ⅱ
    EXPECT_EQ(Row(30).name, Row(0).name + "\xE2\x85\xA2");  // Ⅲ
    EXPECT_EQ(Row(45).name, Row(0).name + "\xE2\x85\xA2-\xE6\x94\xB9");  // Ⅲ-改
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Row(i + 15).name, Row(i).name + GradeSuffix(1));
        EXPECT_EQ(Row(i + 30).name, Row(i).name + GradeSuffix(2));
        EXPECT_EQ(Row(i + 45).name, Row(i).name + GradeSuffix(3));
    }
    EXPECT_EQ(Row(59).name, "ラングドックⅢ-改");
    EXPECT_EQ(Row(9).name, "ゾーリンゲン");
}

TEST_F(UnitTableTest, IconAndPortraitCellsTileTheSheets) {
    // Both sheets have five columns, and the four grades of five models fill four rows. Type 59 is
    // model 14, grade 3: column 14 % 5 = 4 and row 14 / 5 * 4 + 3 = 11, hence 4 * 32 = 128 and 11
    // * 32 = 352.
    EXPECT_EQ(Row(59).iconRect, (ImageRect{128, 352, 32, 32}));
    EXPECT_EQ(Row(59).portraitRect, (ImageRect{560, 1980, 140, 180}));
    EXPECT_EQ(Row(0).portraitRect, (ImageRect{0, 0, 140, 180}));
    EXPECT_EQ(Row(20).iconRect, (ImageRect{0, 160, 32, 32}));  // model 5, grade 1
    // Every cell of the 5 x 12 grids belongs to exactly one type.
    std::vector<int> used(60, 0);
    for (const UnitType& u : *rows) {
        // Must hold before the divisions below, which would otherwise round a crooked offset down
        // to a neighbouring cell.
        ASSERT_EQ(u.iconRect.x % 32, 0);
        ASSERT_EQ(u.iconRect.y % 32, 0);
        EXPECT_EQ(u.portraitRect.x, u.iconRect.x / 32 * 140);
        EXPECT_EQ(u.portraitRect.y, u.iconRect.y / 32 * 180);
        ++used[u.iconRect.y / 32 * 5 + u.iconRect.x / 32];
    }
    // 60 types fall into 60 cells, so a count of 1 throughout rules out both shared and empty
    // cells.
    for (int n : used) EXPECT_EQ(n, 1);
}

// The abilities that set models apart, the same in all four grades.
TEST_F(UnitTableTest, SpecialFields) {
    for (int grade = 0; grade < 4; ++grade) {
        SCOPED_TRACE(grade);
        const int g = grade * 15;
        EXPECT_TRUE(Row(g + 2).stealth);
        EXPECT_EQ(Row(g + 2).stealthRange, 4);
        EXPECT_DOUBLE_EQ(Row(g + 3).linkGrowth, 1.5 * (grade + 1));
        EXPECT_DOUBLE_EQ(Row(g + 3).hpRegen, 0.1);
        EXPECT_EQ(Row(g + 3).linkRadius, 32);
        EXPECT_DOUBLE_EQ(Row(g + 4).evasion, 0.3);
        EXPECT_DOUBLE_EQ(Row(g + 7).waveCountFactor, 0.5);
        EXPECT_DOUBLE_EQ(Row(g + 8).evasion, 0.3);
        EXPECT_TRUE(Row(g + 11).flying);
        EXPECT_EQ(Row(g + 12).jamRange, 2);
        EXPECT_DOUBLE_EQ(Row(g + 13).recallRefund, 1.0);
        EXPECT_DOUBLE_EQ(Row(g + 13).waveCountFactor, 2.0);
        EXPECT_EQ(Row(g + 14).linkRadius, 64);
        EXPECT_DOUBLE_EQ(Row(g + 14).linkGrowth, 1.0 * (grade + 1));
        EXPECT_DOUBLE_EQ(Row(g + 14).hpRegen, 0.1);
    }
    // Nobody else has them.
    EXPECT_EQ(Sum([](const UnitType& u) { return u.stealth; }), 4);
    EXPECT_EQ(Sum([](const UnitType& u) { return u.flying; }), 4);
    EXPECT_EQ(Sum([](const UnitType& u) { return u.jamRange; }), 8);
    // A radius of 32 is the common value, so model 3 is not special in this field; only model 14
    // differs.
    EXPECT_EQ(Sum([](const UnitType& u) { return u.linkRadius; }), 56 * 32 + 4 * 64);
    // Adding 0.5 before the cast rounds to nearest, as 0.3 has no exact binary form and a product
    // just under 3 would be cut to 2.
    EXPECT_EQ(Sum([](const UnitType& u) { return (int)(u.evasion * 10 + 0.5); }), 8 * 3);
    EXPECT_EQ(Sum([](const UnitType& u) { return (int)(u.hpRegen * 10 + 0.5); }), 8);
    // Doubling makes the factor 0.5 whole: 52 ordinary rows give 2 each, the four halves 1 each
    // and the four doubles 4 each, 124 in all.
    EXPECT_EQ(Sum([](const UnitType& u) { return (int)(u.waveCountFactor * 2); }), 52 * 2 + 4 + 16);
    EXPECT_EQ(Sum([](const UnitType& u) { return (int)(u.recallRefund * 10 + 0.5); }), 56 * 8 + 40);
    // Over the grades model 3 adds 1.5 + 3 + 4.5 + 6 = 15 and model 14 adds 1 + 2 + 3 + 4 = 10;
    // doubled, these are 30 and 20.
    EXPECT_EQ(Sum([](const UnitType& u) { return (int)(u.linkGrowth * 2); }), 30 + 20);
}

TEST_F(UnitTableTest, GrowthDefaultsAndLevel) {
    // These growth values are the same for every row; linkGrowth varies by model and grade and is
    // checked in SpecialFields.
    for (const UnitType& u : *rows) {
        EXPECT_EQ(u.level, 1);
        EXPECT_DOUBLE_EQ(u.attackGrowth, 2.0);
        EXPECT_DOUBLE_EQ(u.defenceGrowth, 0.5);
        EXPECT_DOUBLE_EQ(u.rangeGrowth, 0.2);
        EXPECT_DOUBLE_EQ(u.shotSpeedGrowth, 0.25);
        EXPECT_DOUBLE_EQ(u.blastGrowth, 0.1);
        EXPECT_DOUBLE_EQ(u.blastHGrowth, 0.1);
        EXPECT_DOUBLE_EQ(u.hpGrowth, 5.0);
        EXPECT_DOUBLE_EQ(u.linkRadiusGrowth, 0.0);
    }
}

TEST_F(UnitTableTest, TextsPerModel) {
    EXPECT_EQ(Row(0).enemyText, "平均的な能力を持った機体。");
    EXPECT_EQ(Row(5).playerText, "バランスの取れた機体。あらゆる場面で使用できる。");
    EXPECT_EQ(Row(4).enemyText, Row(8).enemyText);
    EXPECT_EQ(Row(9).playerText, Row(11).playerText);
    EXPECT_EQ(Row(3).enemyText, Row(14).enemyText);
    EXPECT_NE(Row(3).playerText, Row(14).playerText);
    EXPECT_EQ(Row(58).playerText,
              "生産性に優れた機体。回収時に支払った資源コストが100%戻ってくる。");
    EXPECT_EQ(Row(10).playerText,
              "近距離範囲攻撃を持つ機体。設置された場所から一定範囲内敵をまとめて攻撃可能。");
    // Starts at 15 because the first 15 rows would only be compared with themselves.
    for (int i = 15; i < 60; ++i) {
        EXPECT_EQ(Row(i).enemyText, Row(i % 15).enemyText);
        EXPECT_EQ(Row(i).playerText, Row(i % 15).playerText);
    }
}

TEST_F(UnitTableTest, LevelFormulasTruncateEachProduct) {
    const UnitType& u = Row(46);  // ドルトムントⅢ-改: 65 HP, attack 18, defence 8, weapon 0
    // Level 1 is the base value, and each further level adds one growth step. The product (level -
    // 1) * growth is cut to a whole number before it is added: defence at level 20 is 8 + 9, from
    // 19 * 0.5 = 9.5.
    EXPECT_EQ(MaxHpAt(u, 1), 65);
    EXPECT_EQ(MaxHpAt(u, 20), 65 + 95);
    EXPECT_EQ(AttackAt(u, 20), 18 + 38);
    EXPECT_EQ(DefenceAt(u, 2), 8);  // 0.5 truncated
    EXPECT_EQ(DefenceAt(u, 20), 8 + 9);
    EXPECT_EQ(RangeAt(u, 1), 3);
    EXPECT_EQ(RangeAt(u, 5), 3);   // 0.8 truncated
    EXPECT_EQ(RangeAt(u, 6), 4);
    EXPECT_EQ(RangeAt(u, 20), 3 + 3);
    EXPECT_EQ(LinkPowerAt(Row(3), 2), 3 + 1);    // 1.5
    EXPECT_EQ(LinkPowerAt(Row(48), 20), 12 + 114);  // メサⅢ-改: 19 * 6.0
    EXPECT_EQ(LinkRadiusAt(Row(14), 20), 64);
}

TEST_F(UnitTableTest, LinkLineOnlyForLinkingModels) {
    for (int i = 0; i < 60; ++i) {
        const bool links = i % 15 == 3 || i % 15 == 14;
        EXPECT_EQ(LinkPowerAt(Row(i), 1) > 0, links) << i;
        // Level 20 is tried too, since a stray growth value could leave the power at 0 on level 1
        // and raise it later.
        EXPECT_EQ(LinkPowerAt(Row(i), 20) > 0, links) << i;
    }
}

TEST_F(UnitTableTest, MineRangeComesFromTheBlast) {
    const UnitType& bordeaux = Row(10);  // weapon 地雷: blast 4 x 4, range column 2
    ASSERT_EQ(bordeaux.weapon.mine, 1);
    EXPECT_EQ(RangeAt(bordeaux, 1), 2);
    // The blast growth of 0.1 applies here: ten steps add 1 and nineteen add 1.9, cut to 1. With
    // the ordinary range growth of 0.2, level 11 would already give 2 + 2 = 4.
    EXPECT_EQ(RangeAt(bordeaux, 11), 3);
    EXPECT_EQ(RangeAt(bordeaux, 20), 3);
}

TEST_F(UnitTableTest, AttackSpeed) {
    // Speed is shots * 10 / reload, computed as a real number; whole division would turn 10 / 30
    // into 0.
    EXPECT_DOUBLE_EQ(AttackSpeed(Row(9)), 8.0);       // 連射砲: 4 * 10 / 5
    EXPECT_DOUBLE_EQ(AttackSpeed(Row(2)), 10.0 / 30);  // 長距離砲, shown 0.3
    EXPECT_DOUBLE_EQ(AttackSpeed(Row(1)), 2.0);        // 近距離砲: 2 * 10 / 10
    EXPECT_DOUBLE_EQ(AttackSpeed(Row(7)), 0.125);      // 遠距離爆撃砲
}

TEST(UnitTableBuild, WorksWithoutDataFolder) {
    const UnitTable table = BuildUnitTable();
    const ImageHandle portraits = LoadPortraitSheet();
    EXPECT_EQ(portraits, -1);
    ASSERT_EQ(table.rows.size(), 60u);
    // Neither the index -1 nor the failed handle may crash the call; returning normally is all
    // that these two lines test.
    DrawPortrait(table, portraits, -1, 0, 0);
    DrawPortrait(table, portraits, 59, 0, 0);  // a failed sheet draws nothing
}

}  // namespace
