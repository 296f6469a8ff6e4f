#pragma once

#include <QList>
#include <QString>

// Account codes of the state chart of accounts for movable property.
//
// A code is a text of digit segments separated by one blank:
//   "150"            main account (3 characters)
//   "150 01"         first detail (6)
//   "150 01 04"      second detail (9)
//   "150 01 04 001"  third detail, the material class code (13)
// Main account 150 holds consumables ("T"), every other main account durable
// goods ("D"). The level of a stored code is told by which character positions
// are present, the way every ledger and list of the program selects its rows.
namespace AccountCode {

enum class Level { None, Main, FirstDetail, SecondDetail, ThirdDetail };

inline constexpr int MainLength = 3;
inline constexpr int FirstDetailLength = 6;
inline constexpr int SecondDetailLength = 9;
inline constexpr int ClassCodeLength = 13;
inline constexpr int LastClassNumber = 999;  // the third segment has three digits

// The consumables main account; classes under it are "T", all others "D".
inline const QString ConsumablesMain = QStringLiteral("150");

struct MainAccount {
    QString code;
    QString name;
    QString kind;  // "T" or "D"
};
// The four main accounts the program offers, with their fixed names.
const QList<MainAccount> &mainAccounts();

// Level of a stored (trimmed) code by its length: 3, 6, 9 or 13 characters.
Level level(const QString &code);

// A class code as the class window takes it: "XXX XX XX XXX", digits only
// ("150 01 04 001").
bool isClassCode(const QString &code);

// Parents: the first 3, 6 or 9 characters (the whole text when shorter).
QString mainAccount(const QString &code);
QString firstDetail(const QString &code);
QString secondDetail(const QString &code);

// "T" for a code under main account 150, "D" for any other.
QString kind(const QString &code);
bool isConsumable(const QString &code);

// The character-position tests the program's queries use (1-based positions;
// a position past the end reads as empty text).
bool passesFirstDetailTest(const QString &code);   // 6th present, 8th absent
bool passesSecondDetailTest(const QString &code);  // 9th present, 11th absent

// The same tests as SQL fragments over a column name that comes from the code.
QString sqlFirstDetailTest(const QString &column);   // "substr(c,6,1) <> '' AND substr(c,8,1) = ''"
QString sqlSecondDetailTest(const QString &column);  // "substr(c,9,1) <> '' AND substr(c,11,1) = ''"
QString sqlConsumableTest(const QString &column);    // "substr(c,1,3) = '150'"
QString sqlDurableTest(const QString &column);       // "substr(c,1,3) <> '150'"

// The next class code under a second-detail account.
struct NextClassCode {
    enum Status { Proposed, Full, NoAccount };
    Status status = NoAccount;
    QString code;  // set when Proposed
};
// account: the second-detail code; highest: the highest class code stored under
// it ("" for none). Empty account -> NoAccount; highest ending in 999 -> Full;
// otherwise the account, a blank and the highest number plus one, three digits.
NextClassCode nextClassCode(const QString &account, const QString &highest);

} // namespace AccountCode
