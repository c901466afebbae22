#pragma once
// The main-menu entries of the guest services: the late check-outs.

class TMenuEntries;

void RegisterGuestServicesMenu(TMenuEntries& entries);
