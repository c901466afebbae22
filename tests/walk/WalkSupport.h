#pragma once
// What the walks through the program share: the boxes they answer, and the list of entries that
// may stand disabled.
//
// The entries a user may find disabled are exactly those that the README's section "What it
// does not do" names (as object names in backticks): the README and the walk read the same list,
// so neither can promise what the other does not keep.

#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

// The names in backticks inside the section headed "## What it does not do", up to the next
// heading of the same or a higher level.
inline QSet<QString> NamesLeftOutByReadme(const QString& readme) {
  QSet<QString> names;
  bool inside = false;
  static const QRegularExpression backticked(QStringLiteral("`([^`]+)`"));
  for (const QString& line : readme.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1String("# ")) || trimmed.startsWith(QLatin1String("## "))) {
      inside = trimmed == QLatin1String("## What it does not do");
      continue;
    }
    if (!inside) continue;
    for (auto it = backticked.globalMatch(line); it.hasNext();) names.insert(it.next().captured(1));
  }
  return names;
}

// The same for the repository's README.md; an unreadable README is an empty text, which the walk
// then reads as "nothing may be disabled".
inline QSet<QString> NamesLeftOutByRepositoryReadme() {
  QFile f(QStringLiteral(LUMARIN_SOURCE_DIR "/README.md"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return NamesLeftOutByReadme(QString::fromUtf8(f.readAll()));
}

// The question, message and chooser boxes of a walk: as the scripted ones, and the error boxes
// (the error guard's among them) noted apart.
class WalkDialogs : public ScriptedDialogs {
public:
  void message(const QString& text, TMsgKind kind) override {
    ScriptedDialogs::message(text, kind);
    if (kind == TMsgKind::Error) errors << text;
  }
  QStringList errors;
};
