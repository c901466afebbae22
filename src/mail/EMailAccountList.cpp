/*
 * Keeps the accounts packed from place 0 up to EMailAccountCount, so adding, swapping and deleting
 * leave no gaps.
 */
#include "mail/EMailAccountList.h"

#include <utility>

int AddEMailAccount() {
  if (EMailAccountCount >= MaxEMailAccounts) return -1;
  TEMailSettings& a = EMailAccounts[EMailAccountCount];
  a = TEMailSettings();
  a.ssl_tls = true;
  return EMailAccountCount++;
}

bool MakeDefaultEMailAccount(int place) {
  if (place <= 0 || place >= EMailAccountCount) return false;
  std::swap(EMailAccounts[0], EMailAccounts[place]);
  return true;
}

void DeleteEMailAccount(int place) {
  if (place < 0 || place >= EMailAccountCount) return;
  for (int i = place; i + 1 < EMailAccountCount; ++i) EMailAccounts[i] = EMailAccounts[i + 1];
  // With three accounts, deleting place 1 copies 2 into 1, then blanks place 2 and leaves the
  // count at 2.
  EMailAccounts[--EMailAccountCount] = TEMailSettings();
}
