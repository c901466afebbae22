#pragma once
#include <QString>
#include <stdexcept>

// Any failure of the database layer. The text is the server's or driver's own message; the
// program shows it as it stands.
class DbError : public std::runtime_error {
public:
  DbError(const QString& text, QString nativeCode = {}, bool connectionLost = false)
      : std::runtime_error(text.toStdString()),
        text_(text), nativeCode_(std::move(nativeCode)), connectionLost_(connectionLost) {}
  const QString& text() const { return text_; }
  const QString& nativeCode() const { return nativeCode_; }
  bool connectionLost() const { return connectionLost_; }

private:
  QString text_;
  QString nativeCode_;
  bool connectionLost_;
};
