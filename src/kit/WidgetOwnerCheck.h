#pragma once
// The owner check before an owner-only action, for every window that offers one.

class QWidget;

// Asks for the owner's password when it is enabled. True: the action may go on. Cancel ends it
// silently; a wrong text (or an owner password that was never set) ends it after
// "Μόνο ο ιδιοκτήτης μπορεί να το κάνει αυτό!". Asks every time.
bool OwnerCheck(QWidget* parent = nullptr);
