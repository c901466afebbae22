/*
 * Ties main-menu entry names to the windows they open. Registration shows no window: each add
 * hands the entry table a callable that takes the owner window, and the Modal, Locked, Owner and
 * Show templates produce it for a window class. Entry names are plain strings, so the compiler
 * cannot notice one that differs from the menu's.
 */
#include "masterdata/AppMenuMasterData.h"

#include "common/ParamsGeneral.h"
#include "data/dmLumarin.h"
#include "kit/WidgetMenuEntries.h"
#include "masterdata/DlgBookingsPlanColors.h"
#include "masterdata/dlgFoodVAT.h"
#include "masterdata/dlgLumarinColors.h"
#include "masterdata/dlgParameters.h"
#include "masterdata/dlgParametersUser.h"
#include "masterdata/frmBarUsers.h"
#include "masterdata/frmBookingStatusColors.h"
#include "masterdata/frmCleaningColors.h"
#include "masterdata/frmDatabaseParams.h"
#include "masterdata/frmFoodPrices.h"
#include "masterdata/frmNotes.h"
#include "masterdata/frmRates.h"
#include "masterdata/frmRatesDiscount.h"
#include "masterdata/frmRatesSaizonCopy.h"
#include "masterdata/frmRatesSaizonDelete.h"
#include "masterdata/frmRatesSetDelete.h"
#include "masterdata/frmRatesSetName.h"
#include "masterdata/frmRatesSetNew.h"
#include "masterdata/frmRatesShow.h"
#include "masterdata/frmRoomTypeModify.h"
#include "masterdata/frmRoomTypeNew.h"
#include "masterdata/frmRoomsModify.h"
#include "masterdata/frmRoomsNew.h"
#include "masterdata/frmSaizons.h"
#include "masterdata/frmToDoViewAll.h"
#include "masterdata/frmTourOperModify.h"
#include "masterdata/frmTourOperNew.h"
#include "masterdata/frmTourOperSetOrder.h"

#include <QAction>

// ProgramConnection is called during registration, not when an entry is chosen, so the connection
// must be available before this runs.
void RegisterMasterDataMenu(TMenuEntries& e) {
  // The rates view opens the discount sheet on the program's connection.
  RegisterRatesDiscountOpener(ProgramConnection());
  // The lambda reads the global dmLumarin only when it runs, not at registration. Both room type
  // entries get the same one, so that the list already loaded can follow changes made in either
  // window.
  const auto reloadRoomTypes = [] { dmLumarin->LoadRoomTypes(); };
  e.add("mnFileConnection", Modal<TfrmDatabaseParams>());
  e.add("mnNotes", Show<TfrmNotes>());
  e.add("mnToDo", Modal<TfrmToDoViewAll>());
  e.add("mnRoomsDataNew", Locked<TfrmRoomsNew>());
  e.add("mnRoomsDataModify", Locked<TfrmRoomsModify>());
  e.add("mnRoomsTypesNew", Locked<TfrmRoomTypeNew>(true, reloadRoomTypes));
  e.add("mnRoomsTypesModify", Locked<TfrmRoomTypeModify>(true, reloadRoomTypes));
  e.add("mnTourOperNew", Locked<TfrmTourOperNew>());
  e.add("mnTourOperModify", Locked<TfrmTourOperModify>());
  e.add("mnTourOperSerOrder", Locked<TfrmTourOperSetOrder>(false));
  e.add("mnRoomRatesShow", Modal<TfrmRatesShow>());
  e.add("mnRoomRatesDiscount", Modal<TfrmRatesDiscount>());
  e.add("mnRoomRatesChange", Locked<TfrmRates>());
  e.add("mnRoomRatesSaizonCopy", Owner<TfrmRatesSaizonCopy>());
  e.add("mnRoomRatesSaizonDelete", Owner<TfrmRatesSaizonDelete>());
  e.add("mnRoomRatesSetNew", Owner<TfrmRatesSetNew>());
  e.add("mnRoomRatesSetName", Owner<TfrmRatesSetName>());
  e.add("mnRoomRatesSetDelete", Owner<TfrmRatesSetDelete>());
  e.add("mnSaizons", Locked<TfrmSaizons>());
  e.add("mnFoodPrices", Locked<TfrmFoodPrices>());
  e.add("mnFoodSplit", Owner<TdlgFoodVAT>());
  // The air-conditioning entry follows the parameter as the dialog left it.
  e.add("mnParametersProgram", [](QWidget* owner) {
    // Owner<TdlgParameters>(...) only builds the callable; the trailing (owner) runs it. Building
    // it at each choice lets the callback capture the window whose action it has to find.
    // findChild searches the owner's whole object tree by object name and gives null when there is
    // no such action, hence the test.
    Owner<TdlgParameters>([owner] {
      if (auto* ac = owner->findChild<QAction*>(QStringLiteral("mnACSafe"))) ac->setVisible(MenuAC);
    })(owner);
  });
  e.add("mnParametersUser", Owner<TdlgParametersUser>());
  e.add("mnBarUsers", Owner<TfrmBarUsers>());
  e.add("mnColorsLumarin", Modal<TdlgLumarinColors>());
  e.add("mnColorsPlan", Modal<TDlgBookingsPlanColors>());
  e.add("mnColorsBookingStatus", Modal<TfrmBookingStatusColors>());
  e.add("mnColorsCleanings", Modal<TfrmCleaningColors>());
}
