#pragma once
// The check-out documents for the departure of the bookings list: what the dialog computes and
// the dialog itself.

#include "accounting/CheckOutDocuments.h"

class QWidget;

// Shows the documents dialog over docs (prepared with SetData); true when the user went on with
// "Συνέχεια", docs then holds the user's choices.
bool ShowCheckOutDocuments(QWidget* owner, TCheckOutDocuments& docs);
