// The house rules that the compiler does not enforce, checked on the source tree:
// - includes point one way between the folders of src/ (platform < common < data < kit <
//   subsystems < app), and a subsystem reaches another one only through its opener headers;
// - only window files (frm*, dlg*, Frm*, Dlg*, App*, Widget* followed by a capital) include a
//   Qt Widgets header;
// - a window header that defines classes defines the one named after it: T + file name, with
//   the Widget prefix dropped (frmRates.h -> TfrmRates, WidgetMoneyEdit.h -> TMoneyEdit).
// - a class of ours that is cast or found by its type (qobject_cast, findChild, findChildren)
//   declares Q_OBJECT: without it the class has only its base's meta-object, so the cast or the
//   search answers for every object of that base.
// - a statement names the booking statuses it tests or sets (common/SqlConstants.h), never their
//   numbers, and so does C++ code (common/CodeSets.h): a status renumbered or a set changed is
//   then changed in one place.
// - today and now are read from the program's one clock (platform/core/Clock.h), never from Qt's
//   or the system's, in src/ and tests/ alike: a test pins the day and the window reads that day.
// - a statement selects a period as a range of the column (common/SqlPeriod.h), never by a
//   function of the column (YEAR( arrival ) = :year), which no index serves: the server would
//   read every row of every year the hotel has kept.
// - a message never puts "not done" ("ΔΕΝ έγινε", "δεν αποθηκεύτηκαν", ...) before an error's
//   text by hand: an error may leave a change in doubt, whose text says so by itself, and
//   DbFailureText (platform/db/DbError.h) leaves the "not done" out then. Told "not done", the
//   user would do again what may have been stored.
// - a window reads a money box (TMoneyEdit) only through the kit, amount() and AmountsValid: never
//   its value() or its text parsed, which leave the window to choose an amount of its own (an old
//   one, 0) for a text that is no amount.
// - of the database's client library only its interface is used: mysql.h and the headers of its
//   numbers, never a header of its internals (ma_pvio.h, ...) nor a member of its structures
//   (mysql->net, ->options): their layout changes from one build of the library to the next while
//   the shared library keeps its name, and nothing tells the program at run time.
// Each failure names the file, the line and what it includes or misses.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <gtest/gtest.h>

#include <optional>

namespace {

// ---------------------------------------------------------------------------------------------
// The rules, as functions of paths relative to src/, so that the cases below can try them.
// ---------------------------------------------------------------------------------------------
const QStringList Subsystems = {"masterdata", "bookings",     "plan",    "guests",
                                "accounting", "housekeeping", "reports", "mail"};

// The layer of a folder under src/, or nullopt for a folder that has no place in the order.
std::optional<int> LayerOf(const QString& folder) {
  if (folder == "platform") return 0;
  if (folder == "common") return 1;
  if (folder == "data") return 2;
  if (folder == "kit") return 3;
  if (Subsystems.contains(folder)) return 4;
  if (folder == "app") return 5;
  return std::nullopt;
}

QString FolderOf(const QString& srcPath) { return srcPath.section('/', 0, 0); }
QString BaseName(const QString& path) { return QFileInfo(path).completeBaseName(); }

// A subsystem opens another subsystem's windows through that subsystem's opener functions
// (Open<Something>.h) and registers its menu entries in AppMenu<Something>.h; nothing else of
// another subsystem is its business.
bool IsOpenerHeader(const QString& srcPath) {
  static const QRegularExpression opener(QStringLiteral("^(Open|AppMenu)[A-Z]\\w*\\.h$"));
  return opener.match(QFileInfo(srcPath).fileName()).hasMatch();
}

// Why `from` may not include `to` (both relative to src/), or empty when it may.
QString IncludeRefusal(const QString& from, const QString& to) {
  const QString fromFolder = FolderOf(from), toFolder = FolderOf(to);
  const auto fromLayer = LayerOf(fromFolder), toLayer = LayerOf(toFolder);
  if (!fromLayer) return QStringLiteral("src/%1 has no place in the layer order").arg(fromFolder);
  if (!toLayer) return QStringLiteral("src/%1 has no place in the layer order").arg(toFolder);
  if (*toLayer > *fromLayer) return QStringLiteral("%1 is below %2 and may not include it").arg(fromFolder, toFolder);
  if (*toLayer == 4 && *fromLayer == 4 && fromFolder != toFolder && !IsOpenerHeader(to))
    return QStringLiteral(
        "a subsystem includes another subsystem only through its Open*.h or "
        "AppMenu*.h headers");
  return {};
}

bool IsWindowFile(const QString& path) {
  static const QRegularExpression window(QStringLiteral("^(frm|dlg|Frm|Dlg|App|Widget)[A-Z]"));
  return window.match(QFileInfo(path).fileName()).hasMatch();
}

// The class a window header is named after.
QString ExpectedWindowClass(const QString& path) {
  const QString base = BaseName(path);
  return QStringLiteral("T") + (base.startsWith("Widget") ? base.mid(6) : base);
}

// The headers of Qt Widgets: every file of its include folder, and the widget headers that Qt
// PrintSupport keeps in its own folder.
QSet<QString> QtWidgetsHeaders() {
  QSet<QString> names;
  QDirIterator it(QStringLiteral(LUMARIN_QT_WIDGETS_INCLUDE_DIR), QDir::Files);
  while (it.hasNext()) names.insert(QFileInfo(it.next()).fileName());
  for (const char* h :
       {"QAbstractPrintDialog", "QPageSetupDialog", "QPrintDialog", "QPrintPreviewDialog", "QPrintPreviewWidget"}) {
    names.insert(QString::fromLatin1(h));
    names.insert(QString::fromLatin1(h).toLower() + ".h");
  }
  return names;
}

// The headers of the database's client library that are its interface; every other file of its
// include folder describes its internals.
const QSet<QString>& ClientLibraryInterface() {
  static const QSet<QString> names = {"mysql.h", "errmsg.h", "mysqld_error.h", "mariadb_version.h", "mysql_version.h"};
  return names;
}

// Why an angle include reaches into the client library's internals, or empty when it does not.
// libraryHeaders: the files of the library's include folder.
QString ClientLibraryRefusal(const QString& angleInclude, const QSet<QString>& libraryHeaders) {
  QString name = angleInclude;
  for (const char* folder : {"mariadb/", "mysql/"})
    if (name.startsWith(QString::fromLatin1(folder))) name = name.mid(int(qstrlen(folder)));
  if (ClientLibraryInterface().contains(name)) return {};
  if (libraryHeaders.contains(name) || name.startsWith("ma_") || name.startsWith("my_") ||
      name.startsWith("mariadb_") || name.startsWith("mysql_"))
    return QStringLiteral("a header of the client library's internals; use mysql.h");
  return {};
}

// The lines of a text that reach into the client library's structures (a MYSQL's net, options
// or extension), each as "line: text".
QStringList ClientLibraryMembers(const QString& text) {
  static const QRegularExpression member(QStringLiteral("->\\s*(net|options|extension)\\s*[.>-]"));
  QStringList found;
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i)
    if (member.match(lines[i]).hasMatch()) found << QStringLiteral("%1: %2").arg(i + 1).arg(lines[i].trimmed());
  return found;
}

bool IsWidgetsInclude(const QString& angleInclude, const QSet<QString>& widgetHeaders) {
  if (angleInclude.startsWith("QtWidgets/") || angleInclude == "QtWidgets") return true;
  return widgetHeaders.contains(angleInclude.section('/', -1));
}

// ---------------------------------------------------------------------------------------------
// The source tree
// ---------------------------------------------------------------------------------------------
struct TInclude {
  int line;
  QString name;  // as written between the quotes or brackets
  bool angle;
};

struct TSourceFile {
  QString path;  // relative to src/
  QString text;
  QList<TInclude> includes;
};

const QDir& SrcDir() {
  static const QDir dir(QStringLiteral(LUMARIN_SOURCE_DIR "/src"));
  return dir;
}

const QList<TSourceFile>& SourceFiles() {
  static const QList<TSourceFile> files = [] {
    QList<TSourceFile> out;
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    QDirIterator it(SrcDir().path(), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString full = it.next();
      QFile f(full);
      if (!f.open(QIODevice::ReadOnly)) continue;
      TSourceFile s{SrcDir().relativeFilePath(full), QString::fromUtf8(f.readAll()), {}};
      const QStringList lines = s.text.split('\n');
      for (int i = 0; i < lines.size(); ++i) {
        const auto m = include.match(lines[i]);
        if (m.hasMatch()) s.includes.append({i + 1, m.captured(2), m.captured(1) == "<"});
      }
      out.append(s);
    }
    std::sort(out.begin(), out.end(), [](const TSourceFile& a, const TSourceFile& b) { return a.path < b.path; });
    return out;
  }();
  return files;
}

// A quoted include as a path relative to src/ (from src/ itself, else beside the file), or empty
// for a file that is not in src/ (generated files).
QString ResolveInclude(const TSourceFile& file, const QString& name) {
  if (QFileInfo::exists(SrcDir().filePath(name))) return QDir::cleanPath(name);
  const QString beside = QFileInfo(file.path).path() + '/' + name;
  if (QFileInfo::exists(SrcDir().filePath(beside))) return QDir::cleanPath(beside);
  return {};
}

// The class names that a header defines (not the ones it only declares).
QStringList DefinedClasses(const QString& text) {
  static const QRegularExpression definition(
      QStringLiteral("(?:^|\\n)\\s*(?:class|struct)\\s+(?:\\[\\[[^\\]]*\\]\\]\\s*)?(\\w+)(?:\\s+final)?\\s*"
                     "(?::[^;{]*)?\\{"));
  QStringList names;
  for (auto it = definition.globalMatch(text); it.hasNext();) names << it.next().captured(1);
  return names;
}

// The classes of ours (named T...) that a text casts to or finds by type, with the offset of each.
QList<QPair<QString, qsizetype>> TypeLookups(const QString& text) {
  static const QRegularExpression lookup(
      QStringLiteral("\\b(?:qobject_cast|findChild|findChildren)\\s*<\\s*(?:const\\s+)?(T\\w+)\\s*\\*"));
  QList<QPair<QString, qsizetype>> out;
  for (auto it = lookup.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    out.append({m.captured(1), m.capturedStart()});
  }
  return out;
}

// Every class the text defines, each with whether its own body (not a nested class's) says
// Q_OBJECT; a name defined twice has two entries.
QHash<QString, QList<bool>> QObjectDeclarations(const QString& text) {
  static const QRegularExpression definition(QStringLiteral(
      "(?:^|\\n)\\s*(?:class|struct)\\s+(?:\\[\\[[^\\]]*\\]\\]\\s*)?(\\w+)(?:\\s+final)?\\s*(?::[^;{]*)?\\{"));
  static const QString macro = QStringLiteral("Q_OBJECT");
  auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
  QHash<QString, QList<bool>> out;
  for (auto it = definition.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    bool declares = false;
    int depth = 1;
    for (qsizetype i = m.capturedEnd(); i < text.size() && depth > 0; ++i) {
      if (text[i] == u'{') ++depth;
      else if (text[i] == u'}') --depth;
      else if (depth == 1 && text[i] == u'Q' && QStringView(text).mid(i, macro.size()) == macro &&
               (i == 0 || !isWordChar(text[i - 1])) &&
               (i + macro.size() >= text.size() || !isWordChar(text[i + macro.size()])))
        declares = true;
    }
    out[m.captured(1)].append(declares);
  }
  return out;
}

struct TTextFile {
  QString path;  // relative to the source tree: src/... or tests/...
  QString text;
};

// Every header and source file of src/ and tests/.
const QList<TTextFile>& ProgramAndTestFiles() {
  static const QList<TTextFile> files = [] {
    QList<TTextFile> out;
    const QDir root(QStringLiteral(LUMARIN_SOURCE_DIR));
    for (const char* folder : {"src", "tests"}) {
      QDirIterator it(root.filePath(QString::fromLatin1(folder)), {"*.h", "*.cpp"}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        const QString full = it.next();
        QFile f(full);
        if (f.open(QIODevice::ReadOnly)) out.append({root.relativeFilePath(full), QString::fromUtf8(f.readAll())});
      }
    }
    std::sort(out.begin(), out.end(), [](const TTextFile& a, const TTextFile& b) { return a.path < b.path; });
    return out;
  }();
  return files;
}

// What the pattern finds in the string literals of one line of code; a comment line has none.
QStringList FoundInLiterals(const QString& line, const QRegularExpression& pattern) {
  static const QRegularExpression comment(QStringLiteral("^\\s*//"));
  static const QRegularExpression literal(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\""));
  QStringList found;
  if (comment.match(line).hasMatch()) return found;
  for (auto lit = literal.globalMatch(line); lit.hasNext();)
    for (auto m = pattern.globalMatch(lit.next().captured()); m.hasNext();) found << m.next().captured();
  return found;
}

// The status comparisons in the string literals of one line of code that write a status number
// ("booking_status = 2", "break_status IN (0, 6)", "BETWEEN 0 AND 3").
QStringList StatusNumbersInStatement(const QString& line) {
  static const QRegularExpression number(
      QStringLiteral("\\b(?:booking_status|break_status)\\s*(?:(?:=|<>|!=|<=|>=|<|>)\\s*\\d|"
                     "(?:NOT\\s+)?IN\\s*\\([^)]*(?<![\\w:])\\d|BETWEEN\\s+\\S+\\s+AND\\s+\\d|BETWEEN\\s+\\d)"),
      QRegularExpression::CaseInsensitiveOption);
  return FoundInLiterals(line, number);
}

// The booking statuses that C++ code compares or sets as numbers: "b.booking_status != 2",
// "break_status = 8", "3 == status", "SetStatus(db, id, 1)", "RowInt(q, r, "booking_status") == 3"
// and the "case 2:" of a switch on a status. A name (bsCheckedIn) or a set's function
// (StatusOccupiesRoom) keeps a status in one place. Each finding is "line: text"; string literals
// (statements, checked above) and comments are passed over.
QStringList StatusNumbersInCode(const QString& text) {
  static const QString status = QStringLiteral("(?:\\b\\w*_status|\\bstatus|\\b[a-z]\\w*Status)\\b");
  static const QRegularExpression compared(status + QStringLiteral("(?:\\(\\))?\\s*(?:[=!<>]=|<(?!<)|>|=)\\s*-?\\d"));
  static const QRegularExpression comparedTo(QStringLiteral("(?<![\\w.])-?\\d+\\s*(?:[=!<>]=|<|>)\\s*") + status);
  static const QRegularExpression setter(
      QStringLiteral("\\bSet\\w*Status\\s*\\((?:[^()]|\\([^()]*\\))*,\\s*-?\\d+\\s*\\)"));
  static const QRegularExpression column(
      QStringLiteral("\"\\w*status\"\\s*\\)+(?:\\.\\w+\\(\\))?\\s*(?:[=!<>]=|<|>)\\s*-?\\d"));
  static const QRegularExpression statusSwitch(QStringLiteral("\\bswitch\\s*\\([^)]*") + status);
  static const QRegularExpression caseNumber(QStringLiteral("\\bcase\\s+-?\\d+\\s*:"));
  static const QRegularExpression literal(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"|'(?:[^'\\\\]|\\\\.)*'"));
  QStringList found;
  int switchDepth = -1, depth = 0;  // the depth of the braces a switch on a status opened
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString raw = lines[i].section(QStringLiteral("//"), 0, 0);
    QString code = lines[i];
    code.replace(literal, QStringLiteral("\"\""));
    code = code.section(QStringLiteral("//"), 0, 0);
    auto add = [&](const QRegularExpression& re, const QString& in) {
      for (auto m = re.globalMatch(in); m.hasNext();)
        found << QStringLiteral("%1: %2").arg(i + 1).arg(m.next().captured());
    };
    add(compared, code);
    add(comparedTo, code);
    add(setter, code);
    add(column, raw);
    if (switchDepth < 0 && statusSwitch.match(code).hasMatch()) switchDepth = depth;
    if (switchDepth >= 0) add(caseNumber, code);
    depth += int(code.count(u'{')) - int(code.count(u'}'));
    if (switchDepth >= 0 && depth <= switchDepth && code.contains(u'}')) switchDepth = -1;
  }
  return found;
}

// The periods in the string literals of one line of code that are not a range of a column's
// index: a date function applied to a column ("YEAR( arrival ) = ", "DATE( bookings.ac_switch_off )
// >="), and the days of a stay or board period written out by hand ("arrival <= :d AND departure
// >= :d", ":d BETWEEN from_date AND to_date"), which common/SqlPeriod.h writes so that one index
// range serves them.
QStringList PeriodFunctionsInStatement(const QString& line) {
  static const QRegularExpression function(
      QStringLiteral("\\b(?:YEAR|MONTH|DAY|DAYOFMONTH|DAYOFYEAR|WEEK|QUARTER|DATE)\\s*\\(\\s*[A-Za-z_][\\w.]*\\s*\\)"
                     "\\s*(?:=|<>|!=|<=|>=|<|>|BETWEEN\\b|IN\\b)"),
      QRegularExpression::CaseInsensitiveOption);
  // A first day column "<=" something "AND" its last day column ">=" something, in either order,
  // each comparison in parentheses or not.
  static const QRegularExpression days([] {
    const QString first = QStringLiteral(R"((?<![\w.])[\w.]*%1\s*<=)"),
                  last = QStringLiteral(R"((?<![\w.])[\w.]*%1\s*>=)");
    const QString andThen = QStringLiteral(R"(\s*[^\s()]+\s*\)?\s*AND\s*\(?\s*)");
    QStringList forms;
    for (const auto& [a, d] : {std::pair{"arrival", "departure"}, std::pair{"from_date", "to_date"}}) {
      forms << first.arg(QLatin1String(a)) + andThen + last.arg(QLatin1String(d))
            << last.arg(QLatin1String(d)) + andThen + first.arg(QLatin1String(a));
    }
    return QRegularExpression(forms.join(u'|'), QRegularExpression::CaseInsensitiveOption);
  }());
  // A value between two columns.
  static const QRegularExpression between(
      QStringLiteral(R"(\bBETWEEN\s+[A-Za-z_][\w.]*\s+AND\s+[A-Za-z_][\w.]*\b(?!\s*\())"),
      QRegularExpression::CaseInsensitiveOption);
  return FoundInLiterals(line, function) + FoundInLiterals(line, days) + FoundInLiterals(line, between);
}

// The reads of the workstation's clock in one line of code that pass by the program's clock; a
// comment has none.
QStringList ClockReadsIn(const QString& line) {
  static const QRegularExpression read(QStringLiteral(
      "\\b(?:QDate::currentDate|QDateTime::current(?:DateTime(?:Utc)?|M?SecsSinceEpoch)|QTime::currentTime|"
      "system_clock::now|(?:std::|(?<![.>:]))time\\s*\\(\\s*(?:nullptr|NULL|0)\\s*\\))"));
  QStringList found;
  const qsizetype comment = line.indexOf(QStringLiteral("//"));
  const QString code = comment < 0 ? line : line.left(comment);
  for (auto m = read.globalMatch(code); m.hasNext();) found << m.next().captured();
  return found;
}

// A text with its accents taken off and in small letters: "ΔΕΝ έγινε" and "δεν εγινε" alike.
QString PlainGreek(const QString& text) {
  QString out;
  for (const QChar c : text.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) out += c;
  return out.toLower();
}

// The string literals of a piece of code that say something was not done.
bool SaysNotDone(const QString& literal) {
  static const QRegularExpression notDone(
      QStringLiteral("\\b(?:δεν|μη)\\s+(?:εγινε|αποθηκευτηκ|διαγραφηκ|εκδοθηκ|σταλθηκ|επιτυχ)|απετυχ|αποτυχ"),
      QRegularExpression::UseUnicodePropertiesOption);
  return notDone.match(PlainGreek(literal)).hasMatch();
}

// The names of the text constants of src/ that say something was not done
// (inline const QString MsgModifySaveFailed = QStringLiteral("... ΔΕΝ αποθηκεύτηκε!")).
QSet<QString> NotDoneConstants(const QStringList& texts) {
  static const QRegularExpression constant(
      QStringLiteral("const\\s+QString\\s+(\\w+)\\s*=\\s*QStringLiteral\\(\\s*(\"(?:[^\"\\\\]|\\\\.)*\")"));
  QSet<QString> names;
  for (const QString& text : texts)
    for (auto m = constant.globalMatch(text); m.hasNext();) {
      const auto found = m.next();
      if (SaysNotDone(found.captured(2))) names.insert(found.captured(1));
    }
  return names;
}

// The statements of a piece of code (its text cut at each ';', comment lines left out) that put
// a "not done" text, written out or named, together with an error's text (what(), e.text())
// without DbFailureText, each with the line it starts on.
QList<QPair<int, QString>> NotDoneBeforeErrorText(const QString& code, const QSet<QString>& constants) {
  static const QRegularExpression comment(QStringLiteral("^\\s*//[^\n]*$"), QRegularExpression::MultilineOption);
  static const QRegularExpression literal(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\""));
  static const QRegularExpression errorText(
      QStringLiteral("\\bwhat\\s*\\(\\s*\\)|\\b(?:e|error|err|failed)\\s*(?:\\.|->)\\s*text\\s*\\(\\s*\\)"));
  static const QRegularExpression word(QStringLiteral("\\b\\w+\\b"));
  QString text = code;
  // Comment lines are blanked, not removed, so that line numbers stay.
  for (auto m = comment.globalMatch(code); m.hasNext();) {
    const auto found = m.next();
    text.replace(found.capturedStart(), found.capturedLength(), QString(found.capturedLength(), u' '));
  }
  QList<QPair<int, QString>> found;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf(u';', start);
    if (end < 0) end = text.size();
    const QString statement = text.mid(start, end - start);
    bool notDone = false;
    for (auto m = literal.globalMatch(statement); m.hasNext() && !notDone;) notDone = SaysNotDone(m.next().captured());
    for (auto m = word.globalMatch(statement); m.hasNext() && !notDone;)
      notDone = constants.contains(m.next().captured());
    if (notDone && errorText.match(statement).hasMatch() && !statement.contains(QStringLiteral("DbFailureText"))) {
      qsizetype first = start;
      while (first < end && text[first].isSpace()) ++first;
      found.append({int(text.left(first).count(u'\n')) + 1, statement.trimmed()});
    }
    start = end + 1;
  }
  return found;
}

// The clock itself, and its own tests, which compare it with the workstation's.
bool IsTheClock(const QString& path) {
  return path == "src/platform/core/Clock.cpp" || path == "tests/platform/test_clock.cpp";
}

// The program's entry links the windows; it is neither logic nor a window.
bool IsProgramEntry(const QString& path) { return path == "app/main.cpp"; }

// The names that a piece of code (a window's header and source together) gives its money boxes:
// pointers (members, locals, parameters, loop variables), arrays and lists of them, types named
// for such a list, and what MakeMoneyEdit returns into.
QSet<QString> MoneyBoxNames(const QString& code) {
  static const QRegularExpression pointer(QStringLiteral("\\bTMoneyEdit\\s*\\*\\s*&?\\s*(?:const\\s+)?(\\w+)"));
  static const QRegularExpression list(QStringLiteral("<[^;{}()]*\\bTMoneyEdit\\s*\\*[^;{}()]*>\\s*(\\w+)"));
  static const QRegularExpression alias(QStringLiteral("\\busing\\s+(\\w+)\\s*=[^;]*\\bTMoneyEdit\\b"));
  static const QRegularExpression made(QStringLiteral("(\\w+)\\s*(?:\\[[^\\]]*\\]\\s*)*=\\s*MakeMoneyEdit\\s*\\("));
  QSet<QString> names;
  for (const QRegularExpression* re : {&pointer, &list, &made})
    for (auto m = re->globalMatch(code); m.hasNext();) names.insert(m.next().captured(1));
  for (auto m = alias.globalMatch(code); m.hasNext();) {
    const QRegularExpression typed(QStringLiteral("\\b%1\\s+(\\w+)").arg(m.next().captured(1)));
    for (auto t = typed.globalMatch(code); t.hasNext();) names.insert(t.next().captured(1));
  }
  names.remove(QStringLiteral("const"));
  return names;
}

// The readings of a money box in a window's source that pass by the kit, each as "line: text":
// its value() (with a fallback of the window's own or a refusal of its own) and its text parsed.
QStringList MoneyBoxReadingsPastTheKit(const QString& source, const QSet<QString>& boxes) {
  QStringList found;
  if (boxes.isEmpty()) return found;
  QStringList alternatives(boxes.cbegin(), boxes.cend());
  std::sort(alternatives.begin(), alternatives.end());
  const QString box = QStringLiteral("\\b(?:%1)\\b(?:\\s*\\[[^\\]]*\\])*\\s*->\\s*").arg(alternatives.join(u'|'));
  const QRegularExpression reading(box + QStringLiteral("value\\s*\\(\\s*\\)|\\bParse\\w*\\s*\\(\\s*") + box +
                                   QStringLiteral("text\\s*\\(\\s*\\)"));
  const QStringList lines = source.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    const qsizetype comment = lines[i].indexOf(QStringLiteral("//"));
    const QString code = comment < 0 ? lines[i] : lines[i].left(comment);
    for (auto m = reading.globalMatch(code); m.hasNext();)
      found << QStringLiteral("%1: %2").arg(i + 1).arg(m.next().captured());
  }
  return found;
}

// The places of a source that let a grid's cells take typing past the kit, each as "line: text":
// edit triggers set to anything but none. Qt's own cell editor would end the edit, and store
// what was typed so far, whenever another window is activated.
QStringList EditTriggersPastTheKit(const QString& source) {
  static const QRegularExpression set(QStringLiteral("setEditTriggers\\s*\\(([^;]*)\\)\\s*;"));
  static const QRegularExpression none(QStringLiteral("^\\s*(?:QAbstractItemView::)?NoEditTriggers\\s*$"));
  QStringList found;
  for (auto m = set.globalMatch(source); m.hasNext();) {
    const QRegularExpressionMatch at = m.next();
    if (none.match(at.captured(1)).hasMatch()) continue;
    const qsizetype line = source.left(at.capturedStart()).count(u'\n') + 1;
    found << QStringLiteral("%1: %2").arg(line).arg(at.captured().simplified());
  }
  return found;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The rules on hand-made cases
// ---------------------------------------------------------------------------------------------
TEST(HouseRules, IncludeDirections) {
  struct Case {
    const char* from;
    const char* to;
    bool allowed;
  };
  const Case cases[] = {
      {"common/Pricing.cpp", "platform/core/Money.h", true},
      {"data/Caches.h", "common/Records.h", true},
      {"kit/WidgetMoneyEdit.h", "data/Locks.h", true},
      {"masterdata/Rooms.cpp", "kit/WidgetColorButton.h", true},
      {"app/AppLumarin.cpp", "masterdata/AppMenuMasterData.h", true},
      {"guests/frmGuests.cpp", "guests/GuestBirthdays.h", true},
      {"bookings/frmBookingNew.cpp", "masterdata/OpenRates.h", true},
      {"plan/AppMenuPlan.cpp", "bookings/AppMenuBookings.h", true},
      {"platform/db/DbQuery.cpp", "common/Records.h", false},
      {"common/Pricing.cpp", "data/Caches.h", false},
      {"data/Caches.cpp", "kit/WidgetOwnerCheck.h", false},
      {"kit/dlgPassword.cpp", "masterdata/Rooms.h", false},
      {"masterdata/Rooms.cpp", "app/AppLumarin.h", false},
      {"bookings/frmBookingNew.cpp", "masterdata/Rates.h", false},
      {"bookings/frmBookingNew.cpp", "masterdata/frmRates.h", false},
      {"bookings/frmBookingNew.cpp", "masterdata/Opener.h", false},
      {"newfolder/Thing.cpp", "common/Records.h", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IncludeRefusal(c.from, c.to).isEmpty(), c.allowed) << c.from << " -> " << c.to;
}

TEST(HouseRules, WindowNamesAndTheirClasses) {
  EXPECT_TRUE(IsWindowFile("masterdata/frmRates.cpp"));
  EXPECT_TRUE(IsWindowFile("masterdata/DlgBookingsPlanColors.h"));
  EXPECT_TRUE(IsWindowFile("kit/WidgetMoneyEdit.h"));
  EXPECT_TRUE(IsWindowFile("app/AppLumarin.h"));
  EXPECT_FALSE(IsWindowFile("app/Application.h"));  // "App" must be followed by a capital
  EXPECT_FALSE(IsWindowFile("masterdata/Rates.h"));
  EXPECT_EQ(ExpectedWindowClass("masterdata/frmRates.h"), "TfrmRates");
  EXPECT_EQ(ExpectedWindowClass("kit/WidgetMoneyEdit.h"), "TMoneyEdit");
  EXPECT_EQ(ExpectedWindowClass("app/AppLumarin.h"), "TAppLumarin");

  EXPECT_EQ(DefinedClasses("class QWidget;\nclass TfrmA final : public QDialog {\n  struct TRow {\n"
                           "  };\n};\nstruct [[nodiscard]] TGuard\n{\n};\n"),
            QStringList({"TfrmA", "TRow", "TGuard"}));

  EXPECT_EQ(TypeLookups("w->findChild<TMoneyEdit*>(\"x\"); qobject_cast<const TfrmA *>(o);\n"
                        "findChildren<QAction*>(); findChildren<W*>(); qobject_cast<TfrmB*>(p)")
                .size(),
            3);
  EXPECT_EQ(TypeLookups("findChildren< TfrmBookingsView* >()").value(0).first, "TfrmBookingsView");
  const QString nested =
      "class TA : public QWidget {\n  class TB : public QObject {\n    Q_OBJECT\n  };\n};\n"
      "class TC final : public QDialog\n{\n  Q_OBJECT\npublic:\n  void f() {}\n};\n";
  const auto declarations = QObjectDeclarations(nested);
  EXPECT_EQ(declarations.value("TA"), QList<bool>{false});
  EXPECT_EQ(declarations.value("TB"), QList<bool>{true});
  EXPECT_EQ(declarations.value("TC"), QList<bool>{true});
  EXPECT_FALSE(QObjectDeclarations("class TA;\nclass TAB : public QObject {\n  Q_OBJECTS\n};\n").contains("TA"));
  EXPECT_EQ(QObjectDeclarations("class TAB : public QObject {\n  MY_Q_OBJECT\n};\n").value("TAB"), QList<bool>{false});

  const QSet<QString> widgets = QtWidgetsHeaders();
  ASSERT_TRUE(widgets.contains("QMessageBox")) << "Qt Widgets headers not found in " << LUMARIN_QT_WIDGETS_INCLUDE_DIR;
  EXPECT_TRUE(IsWidgetsInclude("QDialog", widgets));
  EXPECT_TRUE(IsWidgetsInclude("QtWidgets/QLineEdit", widgets));
  EXPECT_TRUE(IsWidgetsInclude("qwidget.h", widgets));
  EXPECT_TRUE(IsWidgetsInclude("QPrintDialog", widgets));
  EXPECT_FALSE(IsWidgetsInclude("QPrinter", widgets));
  EXPECT_FALSE(IsWidgetsInclude("QString", widgets));
  EXPECT_FALSE(IsWidgetsInclude("QPainter", widgets));
}

TEST(HouseRules, StatusNumbersInStatements) {
  struct Case {
    const char* line;
    bool refused;
  };
  const Case cases[] = {
      {"  QStringLiteral(\"WHERE booking_status = 2\")", true},
      {"  \"AND ( booking_status<>4 ) \"", true},
      {"  \"WHERE ( booking_status =  3 ) \"", true},
      {"  \"AND b.booking_status IN (0, 2, 3) \"", true},
      {"  \"AND booking_status NOT IN ( 4 ) \"", true},
      {"  \"AND booking_status IN ( :allocated, 2 ) \"", true},
      {"  \"SET break_status = 0, break_date = \"", true},
      {"  \"AND ( bookings.booking_status BETWEEN 0 AND 3 ) \"", true},
      {"  \"where BOOKING_STATUS >= 0\"", true},
      {"  \"WHERE booking_status = \" SQL_BS_CHECKED_IN \" AND \"", false},
      {"  \"booking_status IN ( \" SQL_BS_ALLOCATED \", \" SQL_BS_UNCONFIRMED \" )\"", false},
      {"  \"WHERE booking_status IN ( :allocated, :checked_in, :s2 )\"", false},
      {"  \"WHERE booking_status = :status AND room_number = '12'\"", false},
      {"  \"SELECT booking_status, break_status, pax FROM bookings WHERE pax = 2\"", false},
      {"  if (b.booking_status != 2) return \"booking_status\";", false},
      {"// \"DELETE FROM bookings WHERE booking_status = 4\"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!StatusNumbersInStatement(c.line).isEmpty(), c.refused) << c.line;
}

TEST(HouseRules, StatusNumbersInCode) {
  struct Case {
    const char* code;
    bool refused;
  };
  const Case cases[] = {
      {"  if (b.booking_status != 2) return;", true},
      {"  return bar.booking_status==8 ? a : b;", true},
      {"  if (b->break_status == 1 || x) {}", true},
      {"  return status >= 0 && status < 7;", true},
      {"  if (3 == status) ++n;", true},
      {"  b.booking_status = 1;  // unallocated", true},
      {"  int break_status = 0;", true},
      {"  if (b.ownStatus == 3) continue;", true},
      {"  SetStatus(db, ba.booking_id, 1);", true},
      {"  return RowInt(list, row, \"booking_status\") == 3 ? Tick : QString();", true},
      {"  switch (bar.booking_status) {\n    case 1: c = 2; break;\n    default: break;\n  }", true},
      {"  if (b.booking_status != bsCheckedIn && !StatusOccupiesRoom(b.break_status)) return;", false},
      {"  b.booking_status = bsLateCheckout;\n  SetStatus(db, id, bsUnallocated);", false},
      {"  switch (bar.booking_status) {\n    case bsUnallocated: c = 2; break;\n  }\n  switch (n) {\n    case 1: "
       "break;\n  }",
       false},
      {"  q.setSql(\"WHERE booking_status = \" SQL_BS_CHECKED_IN);  // booking_status = 2", false},
      {"  TColor MainAppArrStatus = 0; int statuses = 3; f(status, 2);", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!StatusNumbersInCode(c.code).isEmpty(), c.refused) << c.code;
}

TEST(HouseRules, ClockReadsOutsideTheClock) {
  struct Case {
    const char* line;
    bool refused;
  };
  const Case cases[] = {
      {"  const QDate today = QDate::currentDate();", true},
      {"  QDate Today = QDate::currentDate( );", true},
      {"  f(QDateTime::currentDateTime().addSecs(5));", true},
      {"  const auto t = QDateTime::currentDateTimeUtc();", true},
      {"  const qint64 ms = QDateTime::currentMSecsSinceEpoch();", true},
      {"  x = QDateTime::currentSecsSinceEpoch();", true},
      {"  const QTime t = QTime::currentTime();", true},
      {"  auto n = std::chrono::system_clock::now();", true},
      {"  const time_t t = time(nullptr);", true},
      {"  const std::time_t t = std::time(0);", true},
      {"  const QDate today = Today();", false},
      {"  const QDateTime now = Now();  // not QDateTime::currentDateTime()", false},
      {"  // QDate::currentDate() would read the workstation's day", false},
      {"  QElapsedTimer t; t.start(); QDeadlineTimer d(500);", false},
      {"  const int year = TodayYear(); lastTime(nullptr); std::time_t t{};", false},
      {"  const QTime t = Now().time(); const QTime u = stamp->time(); QTime time() const;", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!ClockReadsIn(c.line).isEmpty(), c.refused) << c.line;
}

TEST(HouseRules, PeriodFunctionsInStatements) {
  struct Case {
    const char* line;
    bool refused;
  };
  const Case cases[] = {
      {"  QStringLiteral(\"WHERE ( YEAR( arrival ) = :view_year )\")", true},
      {"  \"AND YEAR(old_guests.arrival) = :year\"", true},
      {"  \"WHERE ( DATE( bookings.ac_switch_off ) = :day ) \"", true},
      {"  \"AND ( DATE( arrival ) >= :arrival_date ) \"", true},
      {"  \"WHERE month( issue_date ) IN ( 1, 2 )\"", true},
      {"  \"WHERE ( arrival >= MAKEDATE( :view_year, 1 ) AND arrival < MAKEDATE( :view_year + 1, 1 ) )\"", false},
      {"  \"SELECT DATEDIFF( DATE( departure ), DATE( arrival )) AS stay_days FROM bookings\"", false},
      {"  \"WHERE ( sent_date = DATE( '1899-12-30' )) AND \"", false},
      {"  \"SELECT COUNT(DISTINCT YEAR( departure )) AS n FROM old_guests\"", false},
      {"  if (YEAR(a) = 2) return \"x\";", false},
      {"// \"WHERE YEAR( arrival ) = :y\"", false},
      // The days of a stay or a board period written out by hand.
      {"  \"WHERE food <> '' AND arrival <= :report_board_date AND departure >= :report_board_date \"", true},
      {"  \"AND ( arrival <= :curr_date ) AND ( departure >= :curr_date )))\"", true},
      {"  \"( bookings.departure >= :stay_from ) AND ( bookings.arrival <= :stay_to ) AND \"", true},
      {"  \"WHERE :report_board_date BETWEEN f.from_date AND f.to_date \"", true},
      {"  \"WHERE f.to_date >= :d AND f.from_date <= :d\"", true},
      {"  \"WHERE CURDATE() between arrival and departure\"", true},
      {"  \"WHERE ( arrival <= :last_day ) AND ( departure > :first_day )\"", false},
      {"  \"WHERE ( bookings.arrival BETWEEN :first AND :last ) OR ( departure BETWEEN :first AND :last )\"", false},
      {"  \"AND ( bookings.booking_status BETWEEN \" SQL_BS_ALLOCATED \" AND \" SQL_BS_CHECKED_OUT", false},
      {"  \"WHERE arrival BETWEEN MAKEDATE( :y, 1 ) AND MAKEDATE( :y + 1, 1 )\"", false},
      {"  \"WHERE arrival <= :d AND pax >= 2\"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!PeriodFunctionsInStatement(c.line).isEmpty(), c.refused) << c.line;
}

TEST(HouseRules, NotDoneBeforeAnErrorText) {
  struct Case {
    const char* code;
    bool refused;
  };
  const Case cases[] = {
      {"ShowMessage(QStringLiteral(\"Η ανταλλαγή δωματίων ΔΕΝ έγινε!\\n\") + QString::fromUtf8(e.what()));", true},
      {"ShowMessage(QStringLiteral(\"Οι σημειώσεις δεν αποθηκεύτηκαν:\\n\") + e.text());", true},
      {"Dialogs().message(QStringLiteral(\"Η διαγραφή δεν έγινε: %1\")\n    .arg(error.text()), TMsgKind::Error);",
       true},
      {"return {std::nullopt, QStringLiteral(\"Έκδοση απόδειξης : ΜΗ επιτυχής!\\n\") + failed->text()};", true},
      {"ShowMessage(QStringLiteral(\"Η αποθήκευση απέτυχε: \") + QString::fromUtf8(ex.what()));", true},
      {"ShowMessage(MsgModifySaveFailed + u'\\n' + QString::fromUtf8(e.what()));", true},
      {"ShowMessage(DbFailureText(QStringLiteral(\"Η ανταλλαγή δωματίων ΔΕΝ έγινε!\\n\"), e));", false},
      {"ShowMessage(DbFailureText(MsgModifySaveFailed + u'\\n', e));", false},
      {"ShowMessage(QStringLiteral(\"Η διαγραφή εγγραφής ΔΕΝ έγινε!\"));", false},
      {"ShowMessage(QStringLiteral(\"Η αλλαγή έγινε!\")); ShowMessage(e.text());", false},
      {"ShowMessage(QStringLiteral(\"Η εκκίνηση δεν ολοκληρώθηκε:\\n\") + QString::fromUtf8(e.what()));", false},
      {"// ShowMessage(QStringLiteral(\"ΔΕΝ έγινε\") + e.text());", false},
  };
  const QSet<QString> constants = NotDoneConstants(
      {QStringLiteral("inline const QString MsgModifySaveFailed = QStringLiteral(\"Η αλλαγή ΔΕΝ αποθηκεύτηκε!\");")});
  EXPECT_EQ(constants, QSet<QString>({QStringLiteral("MsgModifySaveFailed")}));
  for (const Case& c : cases)
    EXPECT_EQ(!NotDoneBeforeErrorText(QString::fromUtf8(c.code), constants).isEmpty(), c.refused) << c.code;
}

// ---------------------------------------------------------------------------------------------
// The rules on the source tree
// ---------------------------------------------------------------------------------------------
TEST(HouseRules, MoneyBoxReadingsPastTheKit) {
  const QString header =
      "class TfrmA {\n  TMoneyEdit* edRate;\n  std::array<TMoneyEdit*, 3> edDisc{};\n"
      "  using TEdits = OneBased<OneBased<TMoneyEdit*, 4>, 9>;\n  TEdits adult_;\n  QSpinBox* edDays;\n};\n";
  const QString source =
      "void TfrmA::Save() {\n"
      "  auto* calc = MakeMoneyEdit(this, \"calc\", Money(), Top);\n"
      "  o.rate = edRate->value().value_or(o.rate);\n"  // a fallback of the window's own
      "  if (!edDisc[i]->value()) return;\n"            // a refusal of the window's own
      "  const auto p = ParseAmount(adult_[b][s]->text(), 2);\n"
      "  const Money c = calc -> value().value_or(Money());\n"
      "  o.days = edDays->value();\n"  // a spin box: no money box
      "  o.rate = edRate->amount();  // edRate->value() in a comment\n"
      "  for (TMoneyEdit* e : {edRate}) total += e->amount();\n"
      "}\n";
  const QSet<QString> boxes = MoneyBoxNames(header + source);
  EXPECT_EQ(boxes, QSet<QString>({"edRate", "edDisc", "adult_", "calc", "e"}));
  EXPECT_EQ(MoneyBoxReadingsPastTheKit(source, boxes),
            QStringList({"3: edRate->value()", "4: edDisc[i]->value()", "5: ParseAmount(adult_[b][s]->text()",
                         "6: calc -> value()"}));
}

TEST(HouseRules, ClientLibraryHeadersAndMembers) {
  const QSet<QString> library = {"mysql.h", "ma_pvio.h", "ma_tls.h", "mariadb_com.h", "my_sys.h", "errmsg.h"};
  EXPECT_EQ(ClientLibraryRefusal("mysql.h", library), "");
  EXPECT_EQ(ClientLibraryRefusal("mariadb/mysql.h", library), "");
  EXPECT_EQ(ClientLibraryRefusal("errmsg.h", library), "");
  EXPECT_NE(ClientLibraryRefusal("ma_pvio.h", library), "");
  EXPECT_NE(ClientLibraryRefusal("mariadb/ma_tls.h", library), "");
  EXPECT_NE(ClientLibraryRefusal("my_sys.h", library), "");
  EXPECT_NE(ClientLibraryRefusal("ma_context.h", library), "");  // not in this build's folder, still internal
  EXPECT_EQ(ClientLibraryRefusal("QSqlDriver", library), "");
  EXPECT_EQ(ClientLibraryRefusal("poll.h", library), "");
  EXPECT_EQ(ClientLibraryMembers("MYSQL* m = handle();\nif (!m->net.pvio) return;\nm -> options.extension = 0;\n"
                                 "const int fd = int(mysql_get_socket(m));\nq->optionsChanged();"),
            QStringList({"2: if (!m->net.pvio) return;", "3: m -> options.extension = 0;"}));
}

TEST(HouseRules, SourceTreeIsRead) {
  // The checks below pass vacuously on an empty tree; make sure they see the program.
  QStringList paths;
  for (const TSourceFile& f : SourceFiles()) paths << f.path;
  EXPECT_TRUE(paths.contains("app/AppLumarin.cpp")) << SrcDir().path().toStdString();
  EXPECT_TRUE(paths.contains("common/Pricing.h"));
}

TEST(HouseRules, IncludesPointOneWay) {
  for (const TSourceFile& f : SourceFiles()) {
    for (const TInclude& inc : f.includes) {
      if (inc.angle) continue;
      const QString target = ResolveInclude(f, inc.name);
      if (target.isEmpty()) continue;
      const QString refusal = IncludeRefusal(f.path, target);
      EXPECT_TRUE(refusal.isEmpty()) << "src/" << f.path.toStdString() << ":" << inc.line << " includes \""
                                     << inc.name.toStdString() << "\": " << refusal.toStdString();
    }
  }
}

TEST(HouseRules, OnlyWindowFilesIncludeQtWidgets) {
  const QSet<QString> widgets = QtWidgetsHeaders();
  for (const TSourceFile& f : SourceFiles()) {
    if (IsWindowFile(f.path) || IsProgramEntry(f.path)) continue;
    for (const TInclude& inc : f.includes)
      EXPECT_FALSE(inc.angle && IsWidgetsInclude(inc.name, widgets))
          << "src/" << f.path.toStdString() << ":" << inc.line << " includes <" << inc.name.toStdString()
          << "> of Qt Widgets: only window files (frm*, dlg*, Frm*, Dlg*, App*, Widget*) may";
  }
}

// A window kept between showings lives in the kit's one slot (Kept/ShowKept), so that every
// opener of it finds the same instance. Platform cannot reach the kit and keeps its own.
TEST(HouseRules, KeptWindowsGoThroughTheKit) {
  static const QRegularExpression kept(QStringLiteral("static\\s+QPointer\\s*<"));
  for (const TSourceFile& f : SourceFiles()) {
    if (f.path.startsWith(QStringLiteral("platform/")) || f.path == QStringLiteral("kit/WidgetMenuEntries.h")) continue;
    EXPECT_FALSE(kept.match(f.text).hasMatch())
        << "src/" << f.path.toStdString() << " keeps a window in a static QPointer of its own: use Kept or ShowKept";
  }
}

// A grid's cells take typing only through the kit (EditCellsInPlace), whose edit ends at her own
// finish only.
TEST(HouseRules, GridsEditedInPlaceGoThroughTheKit) {
  EXPECT_EQ(EditTriggersPastTheKit("void TfrmA::Make() {\n"
                                   "  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);\n"
                                   "  list->setEditTriggers(QAbstractItemView::DoubleClicked |\n"
                                   "                        QAbstractItemView::AnyKeyPressed);\n"
                                   "  other->setEditTriggers( NoEditTriggers );\n"
                                   "  view.setEditTriggers(editing ? QAbstractItemView::AllEditTriggers\n"
                                   "                               : QAbstractItemView::NoEditTriggers);\n"
                                   "}\n"),
            QStringList({"3: setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);",
                         "6: setEditTriggers(editing ? QAbstractItemView::AllEditTriggers : "
                         "QAbstractItemView::NoEditTriggers);"}));
  for (const TSourceFile& f : SourceFiles()) {
    if (f.path == QStringLiteral("kit/WidgetGridCellKept.cpp")) continue;
    for (const QString& found : EditTriggersPastTheKit(f.text))
      ADD_FAILURE() << "src/" << f.path.toStdString() << ":" << found.toStdString()
                    << ": a grid's cells take typing through EditCellsInPlace (kit/WidgetGridCellKept.h)";
  }
}

TEST(HouseRules, WindowHeadersAreNamedAfterTheirClass) {
  for (const TSourceFile& f : SourceFiles()) {
    if (!f.path.endsWith(".h") || !IsWindowFile(f.path)) continue;
    // A header of functions may carry plain parameter structs; a class makes it a class's header.
    static const QRegularExpression anyClass(
        QStringLiteral("(?:^|\\n)\\s*class\\s+(?:\\[\\[[^\\]]*\\]\\]\\s*)?\\w+(?:\\s+final)?\\s*(?::[^;{]*)?\\{"));
    if (!anyClass.match(f.text).hasMatch()) continue;
    const QStringList classes = DefinedClasses(f.text);
    EXPECT_TRUE(classes.contains(ExpectedWindowClass(f.path)))
        << "src/" << f.path.toStdString() << " defines " << classes.join(", ").toStdString() << " but not "
        << ExpectedWindowClass(f.path).toStdString() << ": rename the class or the file";
  }
}

TEST(HouseRules, ClassesCastOrFoundByTypeDeclareQObject) {
  const QList<TTextFile>& files = ProgramAndTestFiles();
  QHash<QString, QList<QPair<QString, bool>>> definitions;  // class -> (file, declares Q_OBJECT)
  for (const TTextFile& f : files) {
    const auto declared = QObjectDeclarations(f.text);
    for (auto it = declared.cbegin(); it != declared.cend(); ++it)
      for (bool declares : it.value()) definitions[it.key()].append({f.path, declares});
  }
  int lookups = 0;
  for (const TTextFile& f : files) {
    if (f.path.startsWith("tests/rules/")) continue;  // the rules' own cases are texts
    for (const auto& [name, at] : TypeLookups(f.text)) {
      ++lookups;
      const qsizetype line = f.text.left(at).count(u'\n') + 1;
      const auto found = definitions.value(name);
      EXPECT_FALSE(found.isEmpty()) << f.path.toStdString() << ":" << line << " casts to or finds "
                                    << name.toStdString() << ", whose definition is in neither src/ nor tests/";
      for (const auto& [path, declares] : found)
        EXPECT_TRUE(declares) << f.path.toStdString() << ":" << line << " casts to or finds " << name.toStdString()
                              << " by its type, but " << path.toStdString()
                              << " defines it without Q_OBJECT: the lookup would answer for every object of its "
                                 "base class";
    }
  }
  EXPECT_GT(lookups, 0) << "no lookup by type found: is the tree read?";
}

TEST(HouseRules, StatementsNameTheirStatuses) {
  int statements = 0;
  for (const TSourceFile& f : SourceFiles()) {
    const QStringList lines = f.text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
      if (lines[i].contains(QStringLiteral("booking_status ="))) ++statements;
      for (const QString& found : StatusNumbersInStatement(lines[i]))
        ADD_FAILURE() << "src/" << f.path.toStdString() << ":" << i + 1 << " writes \"" << found.toStdString()
                      << "\": name the status (SQL_BS_... of common/SqlConstants.h) instead of its number";
    }
  }
  EXPECT_GT(statements, 0) << "no statement testing a status found: is the tree read?";
}

TEST(HouseRules, CodeNamesItsStatuses) {
  for (const TSourceFile& f : SourceFiles())
    for (const QString& found : StatusNumbersInCode(f.text))
      ADD_FAILURE() << "src/" << f.path.toStdString() << ":" << found.toStdString()
                    << ": name the status (TBookingStatus of common/CodeSets.h, or a set's function such as "
                       "StatusOccupiesRoom) instead of its number";
}

TEST(HouseRules, TodayAndNowComeFromTheClock) {
  int reads = 0;
  for (const TTextFile& f : ProgramAndTestFiles()) {
    if (IsTheClock(f.path) || f.path.startsWith("tests/rules/")) continue;  // the rules' cases are texts
    const QStringList lines = f.text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
      if (lines[i].contains(QStringLiteral("Today()"))) ++reads;
      for (const QString& found : ClockReadsIn(lines[i]))
        ADD_FAILURE() << f.path.toStdString() << ":" << i + 1 << " reads " << found.toStdString()
                      << ": read Today() or Now() of platform/core/Clock.h, which a test can pin; a duration goes "
                         "by QElapsedTimer or QDeadlineTimer";
    }
  }
  EXPECT_GT(reads, 0) << "no read of the clock found: is the tree read?";
}

TEST(HouseRules, StatementsSelectPeriodsAsRanges) {
  for (const TSourceFile& f : SourceFiles()) {
    if (f.path == "common/SqlPeriod.h") continue;  // the forms themselves
    const QStringList lines = f.text.split('\n');
    for (int i = 0; i < lines.size(); ++i)
      for (const QString& found : PeriodFunctionsInStatement(lines[i]))
        ADD_FAILURE() << "src/" << f.path.toStdString() << ":" << i + 1 << " compares \"" << found.toStdString()
                      << "\": select the period as a range of the column (common/SqlPeriod.h)";
  }
}

TEST(HouseRules, NoNotDoneBeforeAnErrorText) {
  QStringList texts;
  for (const TSourceFile& f : SourceFiles()) texts << f.text;
  const QSet<QString> constants = NotDoneConstants(texts);
  EXPECT_FALSE(constants.isEmpty()) << "no \"not done\" text found: is the tree read?";
  for (const TSourceFile& f : SourceFiles())
    for (const auto& [line, statement] : NotDoneBeforeErrorText(f.text, constants))
      ADD_FAILURE() << "src/" << f.path.toStdString() << ":" << line
                    << " puts \"not done\" before an error's text: " << statement.toStdString()
                    << "\nsay it through DbFailureText (platform/db/DbError.h), which leaves \"not done\" out of a "
                       "change in doubt";
}

TEST(HouseRules, OnlyTheClientLibrarysInterfaceIsUsed) {
  QSet<QString> library;
  QDirIterator headers(QStringLiteral(LUMARIN_MARIADB_INCLUDE_DIR), QDir::Files, QDirIterator::Subdirectories);
  while (headers.hasNext()) library.insert(QFileInfo(headers.next()).fileName());
  ASSERT_TRUE(library.contains("mysql.h")) << LUMARIN_MARIADB_INCLUDE_DIR;
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*<([^>]+)>"));
  const QDir root(QStringLiteral(LUMARIN_SOURCE_DIR));
  int users = 0;
  for (const char* folder : {"src", "tools", "tests", "bench"}) {
    QDirIterator it(root.filePath(QString::fromLatin1(folder)), {"*.h", "*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString full = it.next();
      QFile f(full);
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(f.readAll());
      const QString path = root.relativeFilePath(full);
      const QStringList lines = text.split(u'\n');
      bool usesLibrary = false;
      for (int i = 0; i < lines.size(); ++i) {
        const auto m = include.match(lines[i]);
        if (!m.hasMatch()) continue;
        usesLibrary = usesLibrary || m.captured(1).endsWith("mysql.h");
        const QString refusal = ClientLibraryRefusal(m.captured(1), library);
        EXPECT_TRUE(refusal.isEmpty()) << path.toStdString() << ":" << i + 1 << " includes <"
                                       << m.captured(1).toStdString() << ">: " << refusal.toStdString();
      }
      if (!usesLibrary) continue;
      ++users;
      for (const QString& found : ClientLibraryMembers(text))
        ADD_FAILURE() << path.toStdString() << ":" << found.toStdString()
                      << ": a member of the client library's structures; use its functions (mysql.h)";
    }
  }
  EXPECT_GT(users, 0) << "no file includes mysql.h: is the database layer still where it was?";
}

TEST(HouseRules, WindowsReadMoneyBoxesThroughTheKit) {
  QHash<QString, QString> texts;  // path without its extension -> header and source together
  for (const TSourceFile& f : SourceFiles())
    if (!f.path.startsWith("kit/")) texts[f.path.left(f.path.lastIndexOf(u'.'))] += f.text + u'\n';
  int windows = 0;
  for (const TSourceFile& f : SourceFiles()) {
    if (f.path.startsWith("kit/")) continue;
    const QSet<QString> boxes = MoneyBoxNames(texts.value(f.path.left(f.path.lastIndexOf(u'.'))));
    if (!boxes.isEmpty() && f.path.endsWith(".cpp")) ++windows;
    for (const QString& found : MoneyBoxReadingsPastTheKit(f.text, boxes))
      ADD_FAILURE() << "src/" << f.path.toStdString() << ":" << found.toStdString()
                    << ": read the box's amount() after AmountsValid (kit/WidgetMoneyEdit.h), which refuses a text "
                       "that is no amount and never gives another amount for it";
  }
  EXPECT_GT(windows, 10) << "hardly any window with money boxes found: are they still made by MakeMoneyEdit?";
}
