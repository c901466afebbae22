#pragma once
// The main menu's tree: every caption and item name in the order the menu shows them, the
// separators, the two tags and the one shortcut. The entries get their handlers from the
// subsystems' registrations (TMenuEntries); an entry without one is shown disabled.

class QMenuBar;
class QWidget;
class TMenuEntries;

// Builds the tree into the bar. Each registered entry runs its handler through the error guard
// with owner as the owner of what it opens.
void BuildMainMenu(QMenuBar& bar, const TMenuEntries& entries, QWidget* owner);
// Until the start-up completed only the connection window and the About box can work; after it
// every registered entry is enabled.
void EnableMainMenu(QMenuBar& bar, const TMenuEntries& entries, bool startedUp);
