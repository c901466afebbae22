# How the build stays quick as files are added: precompiled headers for the Qt and standard
# headers nearly every file includes, unity batches for the libraries and the test programs, and
# a quicker linker where one is installed. The measured figures are in README.md ("Build").
#
# Only system headers go into the precompiled headers: an edit to one of our own headers then
# rebuilds only the files that include it, and the compiler cache keeps hitting on the
# precompiled header itself (it changes only with the compiler or Qt).

# Standard headers included all over the tree.
set(LUMARIN_PCH_STD
  <algorithm> <array> <functional> <memory> <optional> <stdexcept> <utility> <vector>)

# Qt Core, Gui and Sql: what the logic library includes most (no Qt Widgets there).
set(LUMARIN_PCH_CORE
  <QByteArray> <QColor> <QDate> <QDateTime> <QDir> <QFile> <QHash> <QList> <QObject>
  <QSqlDatabase> <QSqlQuery> <QString> <QStringList> <QVariant> <QVector>)

# The widgets most windows and window tests are made of.
set(LUMARIN_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QDateEdit> <QDialog> <QGridLayout>
  <QGroupBox> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMenuBar>
  <QPlainTextEdit> <QPushButton> <QRadioButton> <QSpinBox> <QTableView> <QToolButton>
  <QVBoxLayout> <QWidget>)

# lumarin_pch(TARGET LIST...): TARGET compiles with a precompiled header of the named header
# lists (LUMARIN_PCH_STD etc.) plus any extra headers after EXTRA.
function(lumarin_pch target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXTRA")
  set(headers)
  foreach(list IN LISTS arg_UNPARSED_ARGUMENTS)
    list(APPEND headers ${${list}})
  endforeach()
  list(APPEND headers ${arg_EXTRA})
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Files compiled alone, outside the unity batches: in a batch a file sees every file-scope name
# of the files before it (its helpers in an anonymous namespace too), and each of these files has
# a helper, constant or type of the same name as one in another file of its library or test
# program. A new file whose helper meets another's ("redefinition of '{anonymous}::Amount'")
# goes here, or its helper gets a name of its own. Paths relative to the top.
set(LUMARIN_UNITY_SKIP
  # `using enum TBookingOp` would make NoShow meet the colour global of that name.
  src/plan/BookingRules.cpp
  tests/plan/test_booking_rules.cpp
  # Helpers, constants or types of the same name as another file's.
  src/accounting/frmOverbooking.cpp
  src/bookings/FrmBookingModify.cpp
  src/bookings/frmBookingPrice.cpp
  src/bookings/frmBookingsAvailiability.cpp
  src/bookings/frmFreeRooms.cpp
  src/guests/frmGuestsOffersNewModify.cpp
  src/guests/frmOffersView.cpp
  src/guests/frmOldGuestsView.cpp
  src/housekeeping/frmBookingACSafe.cpp
  src/housekeeping/frmBookingsACSafe.cpp
  src/housekeeping/frmLateCheckoutsView.cpp
  src/masterdata/frmTourOperFields.cpp
  src/plan/frmBookingsView.cpp
  src/reports/frmBookingsFoodReport.cpp
  src/reports/frmBookingsRevenues.cpp
  src/reports/frmBookingsRevenuesPerMonth.cpp
  src/reports/frmLogisticsEarlyBookingsRevenues.cpp
  src/accounting/HotelShares.cpp
  src/accounting/TourOperBalances.cpp
  src/bookings/BookingModify.cpp
  src/bookings/BookingSheet.cpp
  src/bookings/DiscountsBreakdown.cpp
  src/data/FreeRooms.cpp
  src/data/ParamStore.cpp
  src/guests/GuestOffers.cpp
  src/plan/BookingsExport.cpp
  src/plan/BookingsList.cpp
  src/plan/PlanPrint.cpp
  src/platform/core/Money.cpp
  src/platform/xls/XlsWriter.cpp
  src/plan/BookingsCompare.cpp
  tests/platform/test_xls_reader.cpp
  tests/guests/test_guest_lists.cpp
  tests/plan/test_plan_steps.cpp
  tests/reports/test_compare_bookings.cpp
  tests/reports/test_monthly_occupancy.cpp
  src/reports/CompareBookings.cpp
  src/reports/OldGuestsStatistics.cpp
  src/reports/RevenueFlow.cpp
  src/reports/RevenueReports.cpp
  tests/accounting/test_day_balance.cpp
  tests/accounting/test_tax_books_values.cpp
  tests/bookings/test_costing_dialog.cpp
  tests/bookings/test_room_choice.cpp
  tests/housekeeping/test_cleaning_history.cpp
  tests/housekeeping/test_cleaning_marks.cpp
  tests/housekeeping/test_laundry.cpp
  tests/plan/test_list_statement.cpp
  tests/plan/test_plan_export.cpp
  tests/plan/test_plan_print.cpp
  tests/plan/test_plan_requests.cpp
  tests/plan/test_tax_books_groups.cpp
  tests/pricing/test_pricing.cpp
  tests/reports/test_revenue_reports.cpp
)

# lumarin_unity(TARGET [BATCH]): TARGET compiles its sources in unity batches of BATCH files,
# except the files of LUMARIN_UNITY_SKIP.
function(lumarin_unity target)
  set(batch 16)
  if(ARGC GREATER 1)
    set(batch ${ARGV1})
  endif()
  if(NOT LUMARIN_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  get_target_property(sources ${target} SOURCES)
  set(skip)
  foreach(f IN LISTS LUMARIN_UNITY_SKIP)
    if("${CMAKE_SOURCE_DIR}/${f}" IN_LIST sources)
      list(APPEND skip "${CMAKE_SOURCE_DIR}/${f}")
    endif()
  endforeach()
  if(skip)
    set_source_files_properties(${skip} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

# The moc step of a target waits by default until every library the target links is built, so
# no test file could start compiling before the last window of the windows library is done. Our
# moc runs read only our own headers (no generated ones come from another target).
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

option(LUMARIN_UNITY_BUILD "Compile the libraries and test programs in unity batches" ON)

# With the compiler cache and g++ the precompiled header is passed with -include;
# -fpch-preprocess lets the cache hash the header's contents instead of giving up on it. clang's
# precompiled header must carry no time stamp for the cache to take it. ccache also needs the
# sloppiness that scripts/lib.sh sets.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

# lld links the test programs several times quicker than the default linker, and with their
# full debug information.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" LUMARIN_HAVE_LLD)
if(LUMARIN_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# lumarin_own_moc(TARGET...): the targets' moc runs read only our own headers (see
# cmake/moc-own-headers.sh.in); for the libraries, whose many window headers made their moc step
# the longest wait before the first window could compile.
function(lumarin_own_moc)
  get_target_property(real_moc Qt6::moc IMPORTED_LOCATION)
  if(NOT real_moc)
    get_target_property(real_moc Qt6::moc LOCATION)
  endif()
  set(LUMARIN_REAL_MOC ${real_moc})
  set(wrapper ${CMAKE_BINARY_DIR}/moc-own-headers.sh)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/moc-own-headers.sh.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set_target_properties(${ARGN} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
endfunction()
