/*
 * Creates and destroys the two program-wide instances, setting each global to null after its
 * delete.
 */
#include "app/AppForms.h"

#include "app/AppLumarin.h"
#include "data/dmLumarin.h"

void CreateForms() {
  dmLumarin = new TdmLumarin();
  dmLumarin->DataModuleCreate();
  AppLumarin = new TAppLumarin();
}

void FreeForms() {
  delete AppLumarin;
  AppLumarin = nullptr;
  delete dmLumarin;
  dmLumarin = nullptr;
}
