#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The restrictions of a report window and the rules by which its choosers set
// and clear them. A restriction is empty or one condition on a column with its
// value(s); the build adds those that are set to its query with "AND", every
// value bound, never spliced into the statement.

// One restriction.
struct ReportFilter {
    enum class Kind {
        Unset,  // no restriction
        Equal,  // column = value
        Range,  // value <= column <= value2, compared as text; an empty bound is open
        After,  // column > value, compared as text (continuation after a code)
    };
    Kind kind = Kind::Unset;
    QString column;
    QString value;
    QString value2;

    static ReportFilter equal(const QString &column, const QString &value);
    static ReportFilter range(const QString &column, const QString &from, const QString &to);
    static ReportFilter after(const QString &column, const QString &code);

    bool isEmpty() const { return kind == Kind::Unset; }
    void clear() { *this = ReportFilter(); }
    // The condition with "?" for each value ("" when empty), and its values.
    QString sql() const;
    QVariantList values() const;
    // The restriction written out for a caption ("HesapKod 150 .. 150 99").
    QString text() const;
};

// The report's variant ("T" consumables: codes whose first three characters
// are "150"; "D" durable goods: every other code).
namespace GoodsKind {
// Condition on the class code of the given column; "0" (no row) for any other variant.
QString condition(const QString &variant, const QString &column = QStringLiteral("HesapKod"));
bool isValid(const QString &variant);
}

// The restrictions of one window and the chooser rules. The rule functions
// return true when the choice starts a build.
struct ReportFilters {
    ReportFilter code;          // material-code range: narrows the classes
    ReportFilter continuation;  // the classes after the one listed last
    ReportFilter unit;          // Unite = code of the chosen unit
    ReportFilter person;        // KimeVerildigi = chosen person
    ReportFilter description;   // Ozellik = chosen description
    ReportFilter store;         // AmbarNo: its chooser is hidden, so it stays empty

    void clear() { *this = ReportFilters(); }
    // Lifts the code restriction: the range and the continuation.
    void clearCode()
    {
        code.clear();
        continuation.clear();
    }

    // " " and "0" mean that nothing is chosen.
    static QString choiceText(const QString &text);

    // Description chosen.
    bool descriptionChosen(const QString &text);
    // Person chosen.
    bool personChosen(const QString &text);
    // End code chosen; builds when either box of the range holds text.
    bool endCodeChosen(const QString &startBox, const QString &endBox);
    // The unit box's text changed (typed, chosen or set); returns the box's new text.
    QString unitBoxChanged(const QString &text);
    // A unit chosen whose code was looked up (empty when no unit has that name any more).
    bool unitChosen(const QString &text, const QString &unitCode);
    // At the start of a build: an empty description box lifts its restriction,
    // and a range box that holds text makes the code restriction the range.
    void atBuildStart(const QString &descriptionBox, const QString &startBox, const QString &endBox);
    // Continuation after the code of the material listed last; a chosen range stays
    // in force beside it, so paging moves on within the range.
    void continueAfter(const QString &lastCode);

    // The code restrictions (range, continuation) as " AND ..." with their values
    // appended to values.
    QString codeConditions(QVariantList &values) const;

    // The line restrictions in their order (unit, person, description) as
    // " AND ..." with their values appended to values.
    QString lineConditions(QVariantList &values) const;
    // The restrictions in force written out for a caption.
    QString text() const;
};

// The statements that refill the choosers, by variant; each returns the values
// in the order the chooser offers them.
namespace ChooserStatements {
QString descriptions(const QString &variant);       // one column: the description
QString persons(const QString &variant); // one column: the person
QString endCodes(const QString &variant);     // HesapKod, MalzAdi
QString endCodes();                         // the same for every class
QString units();                             // UniteKod, UniteAd
QString unitCode();                         // UniteKod of the first unit of a name (one value)
// Start code that the end-code chooser proposes for an empty start box.
QString proposedStartCode(const QString &variant);
}
