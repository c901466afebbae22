#include "data/DumpNames.h"

#include <QRegularExpression>
#include <deque>
#include <vector>

namespace {

struct Token {
  enum Kind { End, Word, Quoted, String, Punct } kind = End;
  QString text;  // a word as written, a quoted name with its doubled backquotes undone, a sign
};

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 0x7F; }

// SQL text as tokens: plain comments and string contents are passed over, the content of an
// executable comment is read as statement text.
class Lexer {
public:
  explicit Lexer(const QString& s) : s_(s) {}

  Token next() {
    const int n = int(s_.size());
    for (;;) {
      while (pos_ < n && s_[pos_].isSpace()) ++pos_;
      if (pos_ >= n) return {};
      const QChar c = s_[pos_];
      const QChar d = pos_ + 1 < n ? s_[pos_ + 1] : QChar();
      if (c == u'#' || (c == u'-' && d == u'-' && (pos_ + 2 >= n || s_[pos_ + 2].isSpace()))) {
        while (pos_ < n && s_[pos_] != u'\n') ++pos_;
        continue;
      }
      if (c == u'/' && d == u'*') {
        int p = pos_ + 2;
        if (p < n && s_[p] == u'M' && p + 1 < n && s_[p + 1] == u'!') ++p;
        if (p < n && s_[p] == u'!') {
          // "/*!40101 " or "/*M!100616 ": the version goes, the content is read.
          ++p;
          while (p < n && s_[p].isDigit()) ++p;
          pos_ = p;
          ++executableDepth_;
          continue;
        }
        const int end = int(s_.indexOf(QStringLiteral("*/"), pos_ + 2));
        pos_ = end < 0 ? n : end + 2;
        continue;
      }
      if (c == u'*' && d == u'/' && executableDepth_ > 0) {
        pos_ += 2;
        --executableDepth_;
        continue;
      }
      if (c == u'\'' || c == u'"' || c == u'`') {
        Token t{c == u'`' ? Token::Quoted : Token::String, {}};
        ++pos_;
        while (pos_ < n) {
          const QChar x = s_[pos_];
          if (c != u'`' && x == u'\\' && pos_ + 1 < n) {
            pos_ += 2;
            continue;
          }
          if (x == c) {
            if (pos_ + 1 < n && s_[pos_ + 1] == c) {
              if (t.kind == Token::Quoted) t.text += c;
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          if (t.kind == Token::Quoted) t.text += x;
          ++pos_;
        }
        return t;
      }
      if (isWordChar(c)) {
        const int start = pos_;
        while (pos_ < n && isWordChar(s_[pos_])) ++pos_;
        return {Token::Word, s_.mid(start, pos_ - start)};
      }
      ++pos_;
      return {Token::Punct, QString(c)};
    }
  }

private:
  const QString& s_;
  int pos_ = 0;
  int executableDepth_ = 0;
};

class Cursor {
public:
  explicit Cursor(const QString& s) : lexer_(s) {}
  const Token& peek(size_t k = 0) {
    while (buffer_.size() <= k) buffer_.push_back(lexer_.next());
    return buffer_[k];
  }
  Token take() {
    peek();
    Token t = buffer_.front();
    buffer_.pop_front();
    return t;
  }
  bool atEnd() { return peek().kind == Token::End; }
  bool isWord(const char* word, size_t k = 0) {
    const Token& t = peek(k);
    return t.kind == Token::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  }
  bool takeWord(const char* word) {
    if (!isWord(word)) return false;
    take();
    return true;
  }
  bool isPunct(char16_t c, size_t k = 0) {
    const Token& t = peek(k);
    return t.kind == Token::Punct && t.text[0] == c;
  }
  bool isName(size_t k = 0) {
    const Token::Kind kind = peek(k).kind;
    return kind == Token::Word || kind == Token::Quoted;
  }

private:
  Lexer lexer_;
  std::deque<Token> buffer_;
};

class Scan {
public:
  Scan(const QString& statement, const QString& database) : c_(statement), database_(database) {}

  QString run() {
    if (c_.isWord("USE")) {
      c_.take();
      databaseName();
      return found_;
    }
    if (c_.isWord("CREATE") || c_.isWord("ALTER") || c_.isWord("DROP")) {
      const bool drop = c_.isWord("DROP");
      c_.take();
      skipModifiers();
      const QString kind = c_.isName() ? c_.take().text.toUpper() : QString();
      skipExistence();
      if (kind == QLatin1String("DATABASE") || kind == QLatin1String("SCHEMA")) {
        databaseName();
        return found_;
      }
      static const QStringList objects = {"TABLE",    "TABLES", "VIEW",    "SEQUENCE", "PROCEDURE",
                                          "FUNCTION", "EVENT",  "PACKAGE", "TRIGGER"};
      if (objects.contains(kind)) {
        objectName();
        while (drop && c_.isPunct(u',')) {
          c_.take();
          objectName();
        }
      }
      if (kind == QLatin1String("TABLE")) {
        // CREATE TABLE t LIKE other.t, also in parentheses.
        if (c_.isPunct(u'(') && c_.isWord("LIKE", 1)) c_.take();
        if (c_.takeWord("LIKE")) objectName();
      }
      if (kind == QLatin1String("TRIGGER") || kind == QLatin1String("INDEX")) {
        // A trigger or an index names its table after ON.
        while (!c_.atEnd() && !c_.isWord("ON")) c_.take();
        if (c_.takeWord("ON")) objectName();
      }
      // The rest may read other tables (a copy, a view, a routine's body) or rename this one.
      general();
      return found_;
    }
    if (c_.isWord("INSERT") || c_.isWord("REPLACE")) {
      c_.take();
      while (c_.takeWord("LOW_PRIORITY") || c_.takeWord("DELAYED") || c_.takeWord("HIGH_PRIORITY") ||
             c_.takeWord("IGNORE")) {}
      c_.takeWord("INTO");
      objectName();
      if (c_.isPunct(u'(')) skipParentheses();
      // Rows of values are data to the end of the statement; only a SELECT reads names.
      if (c_.isWord("VALUES") || c_.isWord("VALUE")) return found_;
      general();
      return found_;
    }
    if (c_.isWord("LOCK")) {
      c_.take();
      if (c_.takeWord("TABLES") || c_.takeWord("TABLE")) nameList(false);
      return found_;
    }
    if (c_.isWord("RENAME")) {
      c_.take();
      if (c_.takeWord("TABLE") || c_.takeWord("TABLES")) nameList(true);
      return found_;
    }
    if (c_.isWord("TRUNCATE")) {
      c_.take();
      c_.takeWord("TABLE");
      objectName();
      return found_;
    }
    if (c_.isWord("UPDATE") || c_.isWord("CALL")) {
      c_.take();
      while (c_.takeWord("LOW_PRIORITY") || c_.takeWord("IGNORE")) {}
      objectName();
    }
    general();
    return found_;
  }

private:
  void note(const QString& name) {
    if (found_.isNull() && name != database_) found_ = name;
  }

  void databaseName() {
    if (c_.isName()) note(c_.take().text);
  }

  // A name, plain or qualified by its database: the database must be ours.
  void objectName() {
    if (!c_.isName()) return;
    if (c_.isPunct(u'.', 1) && c_.isName(2)) {
      note(c_.take().text);
      c_.take();
    }
    c_.take();
  }

  // A list of tables: a name first, then one after every comma (and after every TO of a
  // rename); what stands between them (aliases, lock kinds) names nothing.
  void nameList(bool afterTo) {
    objectName();
    while (!c_.atEnd()) {
      const bool separator = c_.isPunct(u',') || (afterTo && c_.isWord("TO"));
      c_.take();
      if (separator) objectName();
    }
  }

  void skipParentheses() {
    int depth = 0;
    while (!c_.atEnd()) {
      const Token t = c_.take();
      if (t.kind != Token::Punct) continue;
      if (t.text == QLatin1String("(")) ++depth;
      else if (t.text == QLatin1String(")") && --depth <= 0) return;
    }
  }

  void skipUser() {
    if (c_.takeWord("CURRENT_USER")) {
      if (c_.isPunct(u'(') && c_.isPunct(u')', 1)) {
        c_.take();
        c_.take();
      }
      return;
    }
    if (!c_.atEnd()) c_.take();
    if (c_.isPunct(u'@')) {
      c_.take();
      if (!c_.atEnd()) c_.take();
    }
  }

  // OR REPLACE, TEMPORARY, ALGORITHM = ..., DEFINER = ..., SQL SECURITY ... and the like.
  void skipModifiers() {
    for (;;) {
      if (c_.isWord("OR") && c_.isWord("REPLACE", 1)) {
        c_.take();
        c_.take();
      } else if (c_.takeWord("TEMPORARY") || c_.takeWord("UNIQUE") || c_.takeWord("FULLTEXT") ||
                 c_.takeWord("SPATIAL") || c_.takeWord("AGGREGATE") || c_.takeWord("ONLINE") ||
                 c_.takeWord("OFFLINE") || c_.takeWord("IGNORE")) {
      } else if (c_.isWord("ALGORITHM") && c_.isPunct(u'=', 1)) {
        c_.take();
        c_.take();
        if (!c_.atEnd()) c_.take();
      } else if (c_.isWord("DEFINER") && c_.isPunct(u'=', 1)) {
        c_.take();
        c_.take();
        skipUser();
      } else if (c_.isWord("SQL") && c_.isWord("SECURITY", 1)) {
        c_.take();
        c_.take();
        if (!c_.atEnd()) c_.take();
      } else {
        return;
      }
    }
  }

  void skipExistence() {
    if (c_.isWord("IF") && c_.isWord("EXISTS", 1)) {
      c_.take();
      c_.take();
    } else if (c_.isWord("IF") && c_.isWord("NOT", 1) && c_.isWord("EXISTS", 2)) {
      c_.take();
      c_.take();
      c_.take();
    }
  }

  // The rest of a statement: every table it reads or fills (FROM, JOIN, INTO, UPDATE) or the
  // name it renames a table to. A FROM inside a function's parentheses (EXTRACT(YEAR FROM d),
  // TRIM(... FROM s)) names a value, not a table.
  void general() {
    static const QStringList functionsWithFrom = {"EXTRACT",  "TRIM",    "SUBSTRING", "SUBSTR",
                                                  "POSITION", "OVERLAY", "MID"};
    std::vector<bool> inFunction;
    QString previous;
    while (!c_.atEnd()) {
      const Token t = c_.take();
      if (t.kind == Token::Punct) {
        if (t.text == QLatin1String("(")) inFunction.push_back(functionsWithFrom.contains(previous));
        else if (t.text == QLatin1String(")") && !inFunction.empty()) inFunction.pop_back();
        previous.clear();
        continue;
      }
      previous = t.kind == Token::Word ? t.text.toUpper() : QString();
      if (t.kind != Token::Word) continue;
      const QString& w = previous;
      if (w == QLatin1String("FROM")) {
        if (!inFunction.empty() && inFunction.back()) continue;
        objectName();
        while (c_.isPunct(u',')) {
          c_.take();
          objectName();
        }
      } else if (w == QLatin1String("JOIN") || w == QLatin1String("UPDATE")) {
        objectName();
      } else if (w == QLatin1String("INTO")) {
        c_.takeWord("TABLE");
        objectName();
      } else if (w == QLatin1String("RENAME")) {
        if (!(c_.takeWord("TO") || c_.takeWord("AS"))) c_.takeWord("TABLE");
        objectName();
      }
    }
  }

  Cursor c_;
  const QString& database_;
  QString found_;
};

}  // namespace

QString DumpHeaderDatabase(const QString& script) {
  static const QRegularExpression header(QStringLiteral(R"(^-- Host: .*?\bDatabase: ?(.*)$)"),
                                         QRegularExpression::MultilineOption);
  // The header stands in the first lines; a long file is not searched for it.
  const QRegularExpressionMatch m = header.match(QStringView(script).left(4096));
  if (!m.hasMatch()) return {};
  const QString name = m.captured(1).trimmed();
  return name.isNull() ? QStringLiteral("") : name;
}

QString ForeignDatabaseIn(const QString& statement, const QString& database) { return Scan(statement, database).run(); }
