#pragma once
// The changes the accounts dialog makes to the in-memory SMTP accounts (EMailAccounts,
// EMailAccountCount). Places are 0-based here; place 0 is the default account, the sender the
// sending window offers first. Nothing here writes the table: the dialog saves the whole list
// through WriteSmtpSettings after each change that it stores.

#include "common/MailRecords.h"

// Appends an empty account (ssl_tls true) and returns its place, or -1 when all
// MaxEMailAccounts places are taken (the table keeps and reads no more).
int AddEMailAccount();
// Makes place the default by swapping it with place 0 (the others keep their places). False,
// and nothing changes, when there is nothing to swap.
bool MakeDefaultEMailAccount(int place);
// Removes the account at place; the ones after it move up one place.
void DeleteEMailAccount(int place);
