/*
 * Checks the rules for account codes as plain functions on strings, with neither a database nor a
 * window. Tables of codes feed the tests that split a code into its parts, tell its level and
 * propose the next class code. The highest code in use is handed in as text, so looking it up is
 * left to the caller. The last test pins the list of main accounts, on which the kinds "T" and "D"
 * rest.
 */
#include "masterdata/AccountCode.h"

#include <QtTest>

using namespace AccountCode;

class AccountCodeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rules_data();
    void rules();
    void levelTests_data();
    void levelTests();
    void nextClass_data();
    void nextClass();
    void mainAccountsAreFixed();
};

void AccountCodeTest::rules_data()
{
    QTest::addColumn<QString>("code");
    // Held as int, so the enum needs no registration with Qt's meta-type system to serve as test
    // data.
    QTest::addColumn<int>("level");
    // The three parts are cut by position, at 3, 6 and 9 characters: "150 01 04 001" gives "150",
    // "150 01" and "150 01 04". A shorter code gives what it has, so "253 02" is its own second
    // detail. Without its first blank, "15001 04 001" gives "15001 " and "15001 04 ", which keep
    // their closing blank.
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("kind");
    QTest::newRow("class code") << "150 01 04 001" << int(Level::ThirdDetail) << "150" << "150 01"
                                << "150 01 04" << "T";
    QTest::newRow("second detail") << "150 01 04" << int(Level::SecondDetail) << "150" << "150 01"
                                   << "150 01 04" << "T";
    QTest::newRow("first detail") << "253 02" << int(Level::FirstDetail) << "253" << "253 02" << "253 02"
                                  << "D";
    QTest::newRow("main 254") << "254" << int(Level::Main) << "254" << "254" << "254" << "D";
    QTest::newRow("durable class") << "255 01 01 010" << int(Level::ThirdDetail) << "255" << "255 01"
                                   << "255 01 01" << "D";
    // Typed without its first blank: no detail account matches it, the kind still does.
    QTest::newRow("missing blank") << "15001 04 001" << int(Level::None) << "150" << "15001 " << "15001 04 "
                                   << "T";
}

void AccountCodeTest::rules()
{
    QFETCH(QString, code);
    QFETCH(int, level);
    QFETCH(QString, main);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, kind);
    // Qualified because the local variables level and kind hide the functions of the same name.
    QCOMPARE(int(AccountCode::level(code)), level);
    QCOMPARE(mainAccount(code), main);
    QCOMPARE(firstDetail(code), first);
    QCOMPARE(secondDetail(code), second);
    QCOMPARE(AccountCode::kind(code), kind);
    // Only "T" counts as consumable, so this must agree with kind for every row.
    QCOMPARE(isConsumable(code), kind == "T");
}

// Each test accepts its own level alone: a class code such as "150 01 04 001" passes neither,
// although it begins with a valid first and second detail.
void AccountCodeTest::levelTests_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("main") << "150" << false << false;
    QTest::newRow("first") << "150 01" << true << false;
    QTest::newRow("second") << "150 01 04" << false << true;
    QTest::newRow("class") << "150 01 04 001" << false << false;
}

void AccountCodeTest::levelTests()
{
    QFETCH(QString, code);
    QFETCH(bool, first);
    QFETCH(bool, second);
    QCOMPARE(passesFirstDetailTest(code), first);
    QCOMPARE(passesSecondDetailTest(code), second);
}

void AccountCodeTest::nextClass_data()
{
    QTest::addColumn<QString>("account");
    // The highest class code stored under the account, or empty if there is none yet.
    QTest::addColumn<QString>("highest");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");
    QTest::newRow("empty account") << "150 01 04" << "" << int(NextClassCode::Proposed) << "150 01 04 001";
    QTest::newRow("after 001") << "150 01 04" << "150 01 04 001" << int(NextClassCode::Proposed)
                               << "150 01 04 002";
    // The number keeps three digits through a carry: 009 becomes 010, and 099 becomes 100.
    QTest::newRow("009") << "150 01 04" << "150 01 04 009" << int(NextClassCode::Proposed) << "150 01 04 010";
    QTest::newRow("099") << "150 01 04" << "150 01 04 099" << int(NextClassCode::Proposed) << "150 01 04 100";
    // 001, 002 and 005 stored: the highest is 005, the gap stays.
    QTest::newRow("gap not filled") << "150 01 04" << "150 01 04 005" << int(NextClassCode::Proposed)
                                    << "150 01 04 006";
    // 999 is the last number that fits three digits. It is still proposed after 998, but once it
    // is taken the account is full and no code comes back.
    QTest::newRow("998") << "253 01 01" << "253 01 01 998" << int(NextClassCode::Proposed) << "253 01 01 999";
    QTest::newRow("999 refused") << "150 01 04" << "150 01 04 999" << int(NextClassCode::Full) << "";
    QTest::newRow("trimmed account") << " 150 01 04 " << "" << int(NextClassCode::Proposed) << "150 01 04 001";
    // An account of blanks alone is reported as missing, not as an account without classes, which
    // would get 001.
    QTest::newRow("no account") << "  " << "" << int(NextClassCode::NoAccount) << "";
}

void AccountCodeTest::nextClass()
{
    QFETCH(QString, account);
    QFETCH(QString, highest);
    QFETCH(int, status);
    QFETCH(QString, code);
    const NextClassCode next = nextClassCode(account, highest);
    QCOMPARE(int(next.status), status);
    QCOMPARE(next.code, code);
}

void AccountCodeTest::mainAccountsAreFixed()
{
    QStringList codes, kinds;
    for (const MainAccount &m : mainAccounts()) {
        codes << m.code;
        kinds << m.kind;
    }
    // Compared as whole lists, so the order counts as well as the content. The kinds must stand in
    // the same order as the codes.
    QCOMPARE(codes, (QStringList{"150", "253", "254", "255"}));
    QCOMPARE(kinds, (QStringList{"T", "D", "D", "D"}));
    QCOMPARE(mainAccounts().first().name, QString("İlkmadde-Malzeme"));
}

// These rules need no application object, so the test runs without one.
QTEST_APPLESS_MAIN(AccountCodeTest)
#include "tst_accountcode.moc"
