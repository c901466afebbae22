#include "app/AppForms.h"

#include "app/AppLumarin.h"
#include "data/dmLumarin.h"
#include "masterdata/frmNotes.h"

TfrmNotes* frmNotes = nullptr;

void CreateForms() {
  dmLumarin = new TdmLumarin();
  dmLumarin->DataModuleCreate();
  AppLumarin = new TAppLumarin();
  frmNotes = new TfrmNotes(dmLumarin->UniLumarin);
}

void FreeForms() {
  delete frmNotes;
  frmNotes = nullptr;
  delete AppLumarin;
  AppLumarin = nullptr;
  delete dmLumarin;
  dmLumarin = nullptr;
}
