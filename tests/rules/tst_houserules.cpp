// The house rules of the source tree, read from the files themselves:
//  - a file of src/ belongs to one library, and every header it includes with quotes
//    belongs to its own library or to one that library links (directly or through
//    another);
//  - a logic library includes no widget or print header;
//  - window code (the "_gui" libraries, the window kit kormelis_ui and the start) runs no
//    SQL: no QSqlQuery, no Sql:: call or catch, no SQL text;
//  - no two folders of src/ include each other, directly or through others;
//  - a failed statement's Sql::Error (or a std::exception, which takes it too) is caught
//    only where the data layer turns it into a result (Sql::read, Sql::attempt,
//    Sql::transaction): everyone else gets a Sql::Result or a Sql::Value that says why.
//    A catch (...) that hands an error over to another thread to be thrown there is not
//    a catch of this kind.
// Breaches the tree still has are listed in known-breaches.txt; a new breach fails, and
// so does a listed one that is gone (take it off the list).

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

struct Library {
    QString name;
    QStringList files;   // absolute paths
    QStringList links;
};

struct Tree {
    QString src;                        // absolute path of src/, with a trailing slash
    QHash<QString, Library> libraries;  // by name
    QHash<QString, QString> owner;      // absolute file path -> library name
};

QString readText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

Tree readTree()
{
    Tree tree;
    tree.src = QDir(QStringLiteral(KORMELIS_SOURCE_DIR "/src")).absolutePath() + QLatin1Char('/');
    Library *current = nullptr;
    const QStringList lines = readText(QStringLiteral(KORMELIS_LIBRARY_MAP)).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space < 0)
            continue;
        const QString word = line.left(space), value = line.mid(space + 1);
        if (word == QLatin1String("library")) {
            current = &tree.libraries[value];
            current->name = value;
        } else if (current && word == QLatin1String("file")) {
            const QString path = QDir::cleanPath(value);
            current->files << path;
            tree.owner.insert(path, current->name);
        } else if (current && word == QLatin1String("link")) {
            current->links << value;
        }
    }
    return tree;
}

bool isWindowSide(const QString &library)
{
    return library.endsWith(QLatin1String("_gui")) || library == QLatin1String("kormelis_ui")
        || library == QLatin1String("kormelis_startup");
}

// The libraries a library reaches through its links, itself included.
QSet<QString> reach(const Tree &tree, const QString &library)
{
    QSet<QString> seen;
    std::function<void(const QString &)> walk = [&](const QString &name) {
        if (seen.contains(name))
            return;
        seen.insert(name);
        const auto it = tree.libraries.constFind(name);
        if (it == tree.libraries.constEnd())
            return;
        for (const QString &link : it->links)
            walk(link);
    };
    walk(library);
    return seen;
}

// The text with comments and string literals blanked (strings are kept apart), so that a
// word in a comment is not taken for code.
struct Lexed {
    QString code;
    QStringList strings;
};

Lexed lex(const QString &text)
{
    Lexed out;
    out.code.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('/')) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            out.code += QLatin1Char(' ');
        } else if (c == QLatin1Char('"')) {
            QString literal;
            ++i;
            while (i < n && text.at(i) != QLatin1Char('"')) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                literal += text.at(i++);
            }
            ++i;
            out.strings << literal;
            out.code += QLatin1String("\"\"");
        } else if (c == QLatin1Char('\'')) {
            // A character literal ('"' among them); digit separators (1'000) do not occur.
            out.code += c;
            ++i;
            while (i < n && text.at(i) != QLatin1Char('\'')) {
                if (text.at(i) == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                ++i;
            }
            ++i;
            out.code += QLatin1Char('\'');
        } else {
            out.code += c;
            ++i;
        }
    }
    return out;
}

// The headers a text includes between quotes ("data/Sql.h") or angle brackets (<QWidget>).
enum class Include { Quoted, Angled };
QStringList includes(const QString &text, Include kind)
{
    static const QRegularExpression quoted(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                           QRegularExpression::MultilineOption);
    static const QRegularExpression angled(QStringLiteral("^\\s*#\\s*include\\s+<([^>]+)>"),
                                           QRegularExpression::MultilineOption);
    QStringList out;
    for (auto it = (kind == Include::Quoted ? quoted : angled).globalMatch(text); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// Qt headers of the widget and print modules ("QWidget", "QtWidgets/QLabel", "QPrinter").
bool isWidgetOrPrintHeader(const QString &header)
{
    static const QString root = QLibraryInfo::path(QLibraryInfo::HeadersPath) + QLatin1Char('/');
    static const QStringList modules = {QStringLiteral("QtWidgets"), QStringLiteral("QtPrintSupport")};
    for (const QString &module : modules) {
        if (header.startsWith(module + QLatin1Char('/')) || header == module)
            return true;
        if (!header.contains(QLatin1Char('/')) && QFileInfo::exists(root + module + QLatin1Char('/') + header))
            return true;
    }
    return false;
}

bool looksLikeSql(const QString &literal)
{
    static const QRegularExpression re(QStringLiteral(
        "\\b(SELECT\\s|INSERT\\s+(OR\\s+\\w+\\s+)?INTO\\b|UPDATE\\s+\\w+\\s+SET\\b|DELETE\\s+FROM\\b|"
        "CREATE\\s+(TABLE|INDEX|UNIQUE)\\b|DROP\\s+(TABLE|INDEX)\\b|PRAGMA\\s)"));
    return re.match(literal).hasMatch();
}

QString folderOf(const Tree &tree, const QString &path)
{
    return QFileInfo(path).absolutePath().mid(tree.src.size());
}

QString relative(const Tree &tree, const QString &path)
{
    return path.startsWith(tree.src) ? path.mid(tree.src.size()) : path;
}

// Each breach as "rule path: detail"; the known list holds "rule path".
struct Breach {
    QString rule;
    QString where;
    QString detail;
    QString key() const { return rule + QLatin1Char(' ') + where; }
};

QList<Breach> includeBreaches(const Tree &tree)
{
    QList<Breach> out;
    QHash<QString, QSet<QString>> reachOf;
    for (auto it = tree.owner.constBegin(); it != tree.owner.constEnd(); ++it) {
        const QString &file = it.key(), &library = it.value();
        if (!reachOf.contains(library))
            reachOf.insert(library, reach(tree, library));
        const QSet<QString> &allowed = reachOf[library];
        for (const QString &include : includes(readText(file), Include::Quoted)) {
            const QString target = QDir::cleanPath(tree.src + include);
            const QString targetOwner = tree.owner.value(target);
            if (targetOwner.isEmpty())
                out.append({QStringLiteral("include"), relative(tree, file),
                            include + QStringLiteral(" belongs to no library")});
            else if (!allowed.contains(targetOwner))
                out.append({QStringLiteral("include"), relative(tree, file),
                            include + QStringLiteral(" is of ") + targetOwner + QStringLiteral(", which ")
                                + library + QStringLiteral(" does not link")});
        }
    }
    return out;
}

QList<Breach> orphanBreaches(const Tree &tree)
{
    QList<Breach> out;
    QDirIterator it(tree.src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        if (!tree.owner.contains(path) && QFileInfo(path).fileName() != QLatin1String("main.cpp"))
            out.append({QStringLiteral("orphan"), relative(tree, path), QStringLiteral("belongs to no library")});
    }
    return out;
}

QList<Breach> widgetBreaches(const Tree &tree)
{
    QList<Breach> out;
    for (auto it = tree.owner.constBegin(); it != tree.owner.constEnd(); ++it) {
        if (isWindowSide(it.value()))
            continue;
        for (const QString &include : includes(readText(it.key()), Include::Angled))
            if (isWidgetOrPrintHeader(include))
                out.append({QStringLiteral("widget"), relative(tree, it.key()),
                            QStringLiteral("<") + include + QStringLiteral("> in ") + it.value()});
    }
    return out;
}

QList<Breach> sqlBreaches(const Tree &tree)
{
    static const QRegularExpression call(QStringLiteral("\\b(QSqlQuery|QSqlDatabase|Sql::)"));
    QList<Breach> out;
    for (auto it = tree.owner.constBegin(); it != tree.owner.constEnd(); ++it) {
        if (!isWindowSide(it.value()))
            continue;
        const Lexed lexed = lex(readText(it.key()));
        QStringList found;
        const auto m = call.match(lexed.code);
        if (m.hasMatch())
            found << m.captured(1);
        for (const QString &literal : lexed.strings) {
            if (looksLikeSql(literal)) {
                found << QStringLiteral("\"") + literal.left(40) + QStringLiteral("\"");
                break;
            }
        }
        if (!found.isEmpty())
            out.append({QStringLiteral("sql"), relative(tree, it.key()), found.join(QStringLiteral(", "))});
    }
    return out;
}

QList<Breach> catchBreaches(const Tree &tree)
{
    static const QRegularExpression caught(QStringLiteral("catch\\s*\\(\\s*(const\\s+)?(Sql::Error|std::exception|std::runtime_error)\\b"));
    static const QStringList converters = {QStringLiteral("data/Sql.h"), QStringLiteral("data/Sql.cpp")};
    QList<Breach> out;
    for (auto it = tree.owner.constBegin(); it != tree.owner.constEnd(); ++it) {
        const QString where = relative(tree, it.key());
        if (converters.contains(where))
            continue;
        const int count = int(lex(readText(it.key())).code.count(caught));
        if (count > 0)
            out.append({QStringLiteral("catch"), where,
                        QStringLiteral("catches Sql::Error %1 times; use Sql::read, Sql::attempt or Sql::transaction").arg(count)});
    }
    return out;
}

// Folders that reach each other through their includes: each strongly connected group of
// more than one folder is one breach, named by its folders in order.
QList<Breach> loopBreaches(const Tree &tree)
{
    QHash<QString, QSet<QString>> edges;
    QSet<QString> folders;
    for (auto it = tree.owner.constBegin(); it != tree.owner.constEnd(); ++it) {
        const QString from = folderOf(tree, it.key());
        folders.insert(from);
        for (const QString &include : includes(readText(it.key()), Include::Quoted)) {
            const QString to = folderOf(tree, QDir::cleanPath(tree.src + include));
            if (to != from && !to.startsWith(QLatin1String("..")))
                edges[from].insert(to);
        }
    }
    // Tarjan's strongly connected components.
    QHash<QString, int> index, low;
    QStringList stack;
    QSet<QString> onStack;
    int counter = 0;
    QList<Breach> out;
    std::function<void(const QString &)> visit = [&](const QString &v) {
        index[v] = low[v] = counter++;
        stack << v;
        onStack.insert(v);
        for (const QString &w : edges.value(v)) {
            if (!index.contains(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] == index[v]) {
            QStringList group;
            QString w;
            do {
                w = stack.takeLast();
                onStack.remove(w);
                group << w;
            } while (w != v);
            if (group.size() > 1) {
                group.sort();
                out.append({QStringLiteral("loop"), group.join(QLatin1Char(',')),
                            QStringLiteral("these folders include each other")});
            }
        }
    };
    QStringList ordered(folders.begin(), folders.end());
    ordered.sort();
    for (const QString &f : ordered)
        if (!index.contains(f))
            visit(f);
    return out;
}

QSet<QString> knownBreaches(const QString &rule)
{
    QSet<QString> out;
    const QStringList lines = readText(QStringLiteral(KORMELIS_KNOWN_BREACHES)).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.section(QLatin1Char(' '), 0, 0) == rule)
            out.insert(line);
    }
    return out;
}

// Fails on a breach not on the list and on a listed breach that is gone.
void holdRule(const QString &rule, const QList<Breach> &breaches)
{
    const QSet<QString> known = knownBreaches(rule);
    QSet<QString> seen;
    QStringList fresh;
    for (const Breach &b : breaches) {
        seen.insert(b.key());
        if (!known.contains(b.key()))
            fresh << b.key() + QStringLiteral(": ") + b.detail;
    }
    QStringList gone;
    for (const QString &k : known)
        if (!seen.contains(k))
            gone << k;
    fresh.sort();
    gone.sort();
    for (const QString &line : fresh)
        qWarning().noquote() << "new breach:" << line;
    for (const QString &line : gone)
        qWarning().noquote() << "no longer a breach, take it off known-breaches.txt:" << line;
    QVERIFY2(fresh.isEmpty() && gone.isEmpty(), qPrintable(rule + QStringLiteral(": see the lines above")));
}

} // namespace

class HouseRulesTest : public QObject {
    Q_OBJECT

private:
    Tree m_tree;

private slots:
    void initTestCase()
    {
        m_tree = readTree();
        QVERIFY2(m_tree.libraries.size() > 10, "the library map was not written by CMake");
        QVERIFY(QFileInfo::exists(QStringLiteral(KORMELIS_KNOWN_BREACHES)));
    }
    void everyFileBelongsToALibrary() { holdRule(QStringLiteral("orphan"), orphanBreaches(m_tree)); }
    void includesFollowLinks() { holdRule(QStringLiteral("include"), includeBreaches(m_tree)); }
    void logicHasNoWidgets() { holdRule(QStringLiteral("widget"), widgetBreaches(m_tree)); }
    void windowsRunNoSql() { holdRule(QStringLiteral("sql"), sqlBreaches(m_tree)); }
    void foldersMakeNoLoop() { holdRule(QStringLiteral("loop"), loopBreaches(m_tree)); }
    void sqlErrorsCaughtOnlyByTheDataLayer() { holdRule(QStringLiteral("catch"), catchBreaches(m_tree)); }

    // The checks themselves, on texts made for them.
    void lexerKeepsCodeApart()
    {
        const Lexed l = lex(QStringLiteral("a(); // Sql::exec\n/* SELECT x */ q(\"SELECT * FROM T\", '\"');"));
        QVERIFY(!l.code.contains(QLatin1String("Sql::")));
        QVERIFY(!l.code.contains(QLatin1String("SELECT")));
        QCOMPARE(l.strings, QStringList{QStringLiteral("SELECT * FROM T")});
    }
    void sqlText_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<bool>("sql");
        QTest::newRow("select") << "SELECT FisNo FROM FIS_B WHERE x = ?" << true;
        QTest::newRow("update") << "UPDATE FIS SET Cikan = ?" << true;
        QTest::newRow("delete") << "DELETE FROM URUN_K" << true;
        QTest::newRow("insert or") << "INSERT OR REPLACE INTO Sabit" << true;
        QTest::newRow("caption") << "Seçiniz" << false;
        QTest::newRow("message") << "Kayıt silinsin mi?" << false;
        QTest::newRow("word select") << "SELECTED" << false;
    }
    void sqlText()
    {
        QFETCH(QString, literal);
        QFETCH(bool, sql);
        QCOMPARE(looksLikeSql(literal), sql);
    }
    void widgetHeaders()
    {
        QVERIFY(isWidgetOrPrintHeader(QStringLiteral("QWidget")));
        QVERIFY(isWidgetOrPrintHeader(QStringLiteral("QPrinter")));
        QVERIFY(isWidgetOrPrintHeader(QStringLiteral("QtWidgets/QLabel")));
        QVERIFY(!isWidgetOrPrintHeader(QStringLiteral("QPainter")));
        QVERIFY(!isWidgetOrPrintHeader(QStringLiteral("QString")));
    }
};

QTEST_GUILESS_MAIN(HouseRulesTest)
#include "tst_houserules.moc"
