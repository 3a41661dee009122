// The 60 unit types: 15 models in 4 grades, typeIndex = grade * 15 + model.
#include "content/UnitTable.h"

#include "platform/Platform.h"
#include "core/Constants.h"
#include "core/GameState.h"
#include "core/Translate.h"

namespace {

// What depends on the grade alone, so the 15 models of a grade share one price and one production
// cost.
struct GradeRow {
    const char* suffix;
    int price;  // G
    int productionCost;
};

// Indexed by GradeOf(typeIndex).
constexpr GradeRow kGrades[kGradeCount] = {
    {"", 100, 10},
    {N_("Ⅱ"), 200, 15},
    {N_("Ⅲ"), 300, 20},
    {N_("Ⅲ-改"), 400, 25},
};

// One row per model; each array holds the values of grades 0/1/2/3.
struct ModelRow {
    const char* name;
    // Index into the table from BuildWeaponTable, 0..11. Models may share a weapon, as models 0, 5
    // and 13 share weapon 1; their damage still differs, because BuildUnitRows sets the power of
    // each copy.
    int weapon;
    int baseMaxHp[kGradeCount];
    int attack[kGradeCount];
    int defence[kGradeCount];
    int move[kGradeCount];
    int linkPower[kGradeCount];
};

// clang-format off
constexpr ModelRow kModels[kModelCount] = {
    // name            weapon  baseMaxHp         attack          defence       move          linkPower
    {N_("ブライラ"),      1, {40, 50, 60, 70}, { 5,  8, 11, 14}, {3, 5, 7,  9}, {2, 3, 4, 5}, {0, 0, 0,  0}},
    {N_("ドルトムント"),  0, {35, 45, 55, 65}, { 6, 10, 14, 18}, {2, 4, 6,  8}, {1, 2, 3, 4}, {0, 0, 0,  0}},
    {N_("マナーマ"),      2, {35, 45, 55, 65}, { 7, 11, 15, 19}, {2, 4, 6,  8}, {1, 2, 3, 4}, {0, 0, 0,  0}},
    {N_("メサ"),         11, {35, 45, 55, 65}, { 4,  6,  8, 10}, {2, 4, 6,  8}, {2, 3, 4, 5}, {3, 6, 9, 12}},
    {N_("ファーゴ"),      4, {35, 45, 55, 65}, { 5,  9, 13, 17}, {4, 6, 8, 10}, {2, 3, 4, 5}, {0, 0, 0,  0}},
    {N_("ダブリン"),      1, {40, 50, 60, 70}, { 4,  7, 10, 13}, {3, 5, 7,  9}, {2, 3, 4, 5}, {0, 0, 0,  0}},
    {N_("ケルン"),        5, {50, 65, 80, 90}, { 3,  5,  7,  9}, {5, 7, 9, 11}, {1, 2, 3, 4}, {0, 0, 0,  0}},
    {N_("ベローナ"),      9, {50, 62, 74, 86}, {10, 14, 18, 22}, {4, 6, 8, 10}, {3, 4, 5, 6}, {0, 0, 0,  0}},
    {N_("デリー"),        4, {35, 45, 55, 65}, { 7, 11, 15, 19}, {3, 5, 7,  9}, {2, 3, 4, 5}, {0, 0, 0,  0}},
    {N_("ゾーリンゲン"),  3, {35, 45, 55, 65}, { 3,  5,  7,  9}, {4, 6, 8, 10}, {3, 5, 7, 9}, {0, 0, 0,  0}},
    {N_("ボルドー"),      7, {35, 45, 55, 65}, { 7, 11, 15, 19}, {2, 4, 6,  8}, {1, 2, 3, 4}, {0, 0, 0,  0}},
    {N_("ヘラド"),        3, {40, 50, 60, 70}, { 3,  5,  7,  9}, {4, 6, 8, 10}, {1, 2, 3, 4}, {0, 0, 0,  0}},
    {N_("グラスゴー"),    6, {30, 38, 46, 54}, { 3,  5,  7,  9}, {2, 3, 4,  5}, {1, 2, 3, 4}, {0, 0, 0,  0}},
    {N_("サルゴーダ"),    1, {30, 38, 46, 54}, { 4,  7, 10, 13}, {2, 3, 4,  5}, {2, 3, 4, 5}, {0, 0, 0,  0}},
    {N_("ラングドック"), 11, {35, 45, 55, 65}, { 3,  5,  7,  9}, {4, 4, 6,  8}, {2, 3, 4, 5}, {2, 4, 6,  8}},
};
// clang-format on

// Descriptions per model, the same in all four grades.
struct ModelTexts {
    const char* enemyText;
    const char* playerText;
};

// Texts that two models share; a text with a single user stands in kTexts itself.
constexpr const char* kAverageEnemy = N_("平均的な能力を持った機体。");
constexpr const char* kBalancedPlayer = N_("バランスの取れた機体。あらゆる場面で使用できる。");
constexpr const char* kDodgeEnemy = N_("ステルス機能を持った機体。一定の確率で攻撃を回避する。");
constexpr const char* kPiercePlayer = N_("貫通攻撃能力を持つ機体。射線上にいる全ての敵を攻撃可能。");
constexpr const char* kRegenEnemy = N_("HP自動回復機能を持つ機体。戦闘が長引くと倒しづらくなる。");
constexpr const char* kRapidPlayer = N_("高機動型の機体。高い連射性能を持つ。");

// Indexed by model like kModels, so both must keep the same order. A row left out would still
// compile but leave null pointers at the end, which BuildUnitRows would assign to strings.
constexpr ModelTexts kTexts[kModelCount] = {
    {kAverageEnemy, kBalancedPlayer},
    {N_("攻撃力に重点を置いた機体。防御や移動能力は低い"),
     N_("攻撃力に重点を置いた機体。射程はやや短い。")},
    {N_("ステルス機能を持った機体。4マス以上離れた距離からは捕捉されない。"),
     N_("後方支援用の機体。長距離射撃を得意とする。")},
    {kRegenEnemy, N_("連携能力を持った機体。隣接するユニットの能力をアップさせる。")},
    {kDodgeEnemy, kPiercePlayer},
    {kAverageEnemy, kBalancedPlayer},
    {N_("耐久性に優れた機体。高いHPと防御力を持つ。"),
     N_("防衛能力の高い機体。攻撃した敵を足止めできる。")},
    {N_("高性能な機体。生産性が低いため進攻してくる数は少なめ"),
     N_("強力な範囲攻撃を持った機体。着弾地点から一定範囲内の敵をまとめて攻撃できる。")},
    {kDodgeEnemy, kPiercePlayer},
    {N_("高機動型の機体。高い移動力で侵攻してくる。"), kRapidPlayer},
    {N_("攻撃に特化した機体。それ以外の能力は著しく低い。"),
     N_("近距離範囲攻撃を持つ機体。設置された場所から一定範囲内敵をまとめて攻撃可能。")},
    {N_("高機動型の機体。飛行能力により障害物を無視して移動が可能。"), kRapidPlayer},
    {N_("ジャミング機能を持った機体。2マス以内にいるユニットの行動を妨害。"),
     N_("後方支援型の機体。着弾地点から一定範囲内の敵をまとめて足止め可能。")},
    {N_("生産性に優れた機体。大量生産に向くため、群れを成して攻撃してくる。"),
     N_("生産性に優れた機体。回収時に支払った資源コストが100%戻ってくる。")},
    {kRegenEnemy, N_("広い範囲で連携が可能な機体。一定範囲内のユニットの能力をアップさせる。")},
};

// Link growth per grade of the two linking models.
constexpr double kMesaLinkGrowth[kGradeCount] = {1.5, 3.0, 4.5, 6.0};
// At level 20 a grade 0 row reaches 2 + 19 * 1.0 = 21 link power, against 3 + (int)(19 * 1.5) = 31
// from the table above.
constexpr double kLangdocLinkGrowth[kGradeCount] = {1.0, 2.0, 3.0, 4.0};

// The abilities that set a model apart.
void SetSpecialFields(UnitType& unit, int model, int grade) {
    // The case numbers are row positions in kModels, so reordering that table moves the abilities
    // to other models. Fields not set here keep the defaults of UnitType, such as a recallRefund
    // of 0.8 and a waveCountFactor of 1.0.
    switch (model) {
        case 2:  // マナーマ
            unit.stealth = true;
            unit.stealthRange = 4;
            break;
        case 3:  // メサ
            unit.linkGrowth = kMesaLinkGrowth[grade];
            unit.hpRegen = 0.1;
            break;
        case 4:  // ファーゴ
        case 8:  // デリー
            unit.evasion = 0.3;
            break;
        case 7:  // ベローナ
            unit.waveCountFactor = 0.5;
            break;
        case 11:  // ヘラド
            unit.flying = true;
            break;
        case 12:  // グラスゴー
            unit.jamRange = 2;
            break;
        case 13:  // サルゴーダ
            unit.recallRefund = 1.0;
            unit.waveCountFactor = 2.0;
            break;
        case 14:  // ラングドック
            // Pixels, twice the default of 32. linkRadiusGrowth stays 0, so LinkRadiusAt gives 64
            // at every level.
            unit.linkRadius = 64;
            unit.linkGrowth = kLangdocLinkGrowth[grade];
            unit.hpRegen = 0.1;
            break;
        default:
            break;
    }
}

// The cast cuts the growth, not the sum, to a whole number: with a growth of 0.5, level 2 adds 0,
// level 3 adds 1 and level 20 adds 9. Level 1 gives the base itself. Levels count from 1, and the
// result is worked out from the base each time, so nothing adds up over repeated calls.
int Grown(int base, int level, double growth) { return base + (int)((level - 1) * growth); }

}  // namespace

// The suffix as it stands in kGrades, not passed through _ as UnitName does. The grade must be
// 0..3.
const char* GradeSuffix(int grade) { return kGrades[grade].suffix; }

// Works from typeIndex and not from unit.name, whose joined text is not among the strings marked
// for translation. Type 18 is model 18 % 15 = 3 in grade 18 / 15 = 1, so メサ and Ⅱ are looked up
// apart and then joined by a pattern that is itself translatable.
std::string UnitName(const UnitType& unit) {
    const char* model = _(kModels[ModelOf(unit.typeIndex)].name);
    const int grade = GradeOf(unit.typeIndex);
    if (grade == 0) return model;
    // TRANSLATORS: a unit's name: the model's name, then its grade (Ⅱ, Ⅲ, Ⅲ-改).
    return FormatText(_("%s%s"), model, _(kGrades[grade].suffix));
}

// Starts from baseMaxHp, so the current hp has no influence: a base of 40 gives 40 + 19 * 5 = 135
// at level 20.
int MaxHpAt(const UnitType& unit, int level) { return Grown(unit.baseMaxHp, level, unit.hpGrowth); }
int AttackAt(const UnitType& unit, int level) { return Grown(unit.attack, level, unit.attackGrowth); }
int DefenceAt(const UnitType& unit, int level) {
    return Grown(unit.defence, level, unit.defenceGrowth);
}
// Models that do not link have both base and growth 0, so they stay at 0 on every level.
int LinkPowerAt(const UnitType& unit, int level) {
    return Grown(unit.linkPower, level, unit.linkGrowth);
}
int LinkRadiusAt(const UnitType& unit, int level) {
    return Grown(unit.linkRadius, level, unit.linkRadiusGrowth);
}
int RangeAt(const UnitType& unit, int level) {
    // A mine goes off around the unit itself, so its reach is half the blast width; the integer
    // division turns a width of 5 into 2 cells. It grows by blastGrowth, 0.1 by default, which
    // first adds a cell at level 11.
    if (unit.weapon.mine == 1) return Grown(unit.weapon.blastW / 2, level, unit.blastGrowth);
    return Grown(unit.weapon.range, level, unit.rangeGrowth);
}
double AttackSpeed(const UnitType& unit) {
    // The cast comes before the division and keeps the fraction: 3 shots with a reload of 20 give
    // 1.5.
    return (double)(unit.weapon.shotCount * 10) / unit.weapon.reload;
}

std::vector<UnitType> BuildUnitRows() {
    std::vector<UnitType> rows(kUnitTypeCount);
    // Must come first, since the loop below derives model and grade from typeIndex.
    for (int i = 0; i < kUnitTypeCount; ++i) rows[i].typeIndex = i;
    const WeaponTable weapons = BuildWeaponTable();
    for (UnitType& unit : rows) {
        const int model = ModelOf(unit.typeIndex);
        const int grade = GradeOf(unit.typeIndex);
        const ModelRow& m = kModels[model];
        unit.name = std::string(m.name) + kGrades[grade].suffix;
        // The sheets are 5 models wide, with four rows, one per grade, for each group of five.
        // Model 7 in grade 2 is in column 2 and row 1 * 4 + 2 = 6, so its icon is at (64, 192) and
        // its portrait at (280, 1080).
        const int sheetRow = (model / 5) * 4 + grade;
        unit.iconRect = {32 * (model % 5), 32 * sheetRow, 32, 32};
        unit.portraitRect = {140 * (model % 5), 180 * sheetRow, 140, 180};
        unit.baseMaxHp = m.baseMaxHp[grade];
        // Needs baseMaxHp from the line above; at the default level 1 both are equal.
        unit.hp = MaxHpAt(unit, unit.level);
        unit.attack = m.attack[grade];
        unit.defence = m.defence[grade];
        unit.move = m.move[grade];
        unit.linkPower = m.linkPower[grade];
        SetSpecialFields(unit, model, grade);
        unit.weapon = GetWeapon(weapons, m.weapon);
        // Has to follow the weapon copy, which would overwrite it. The power is the level 1
        // attack; AttackAt gives the value for higher levels.
        unit.weapon.power = unit.attack;
        unit.price = kGrades[grade].price;
        unit.productionCost = kGrades[grade].productionCost;
        unit.enemyText = kTexts[model].enemyText;
        unit.playerText = kTexts[model].playerText;
    }
    return rows;
}

UnitTable BuildUnitTable() { return {BuildUnitRows()}; }

ImageHandle LoadPortraitSheet() {
    // Set before the load, so that the sheet is read with white as its transparent colour.
    SetTransparentColor(255, 255, 255);
    return ImageHandle(LoadImageFile(DataPath(kImageFolder, kPortraitSheetImage).c_str()));
}

void DrawPortrait(const UnitTable& table, int sheet, int index, int x, int y) {
    // An empty sortie slot also holds -1, so a slot's value can be passed on unchecked. Other
    // indices must be 0..59.
    if (index == -1) return;
    const ImageRect& r = table.rows[index].portraitRect;
    DrawImageRegion(x, y, r.x, r.y, r.w, r.h, sheet, 1);
}
