#pragma once
// The guest-name chooser's texts: which names are offered, and the swap of a name's two parts
// ("< >") before the former guests are searched.

#include <QString>
#include <QStringList>

// Five names to offer from the names given (a booking's, or a room's five): the empty ones and
// repeats left out, the others in their order, padded with empty names. The first choice is
// thus a real name whenever there is one, and a booking whose lead name is also its first
// guest's name offers it once.
QStringList GuestNameChoices(const QStringList& names);

// The text after the first space, a space, then the first word, of the name taken as at most
// 80 characters; a second swap of a two-word name gives it back.
QString SwapChoiceName(const QString& name);
