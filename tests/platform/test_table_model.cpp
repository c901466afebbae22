// The list model over a query never outlives the query: a window keeps its query as a member and
// gives the model to itself or to its grid, and whichever goes first, nothing reads freed rows.
#include "platform/db/DbQuery.h"
#include "platform/db/DbTableModel.h"
#include "support/TestDb.h"

#include <QDialog>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {
// A window as the program's lists are made: the query a member, the grid and the model children.
// A dialog hides itself when freed, after its members are gone, and the grid's header then
// measures its titles once more.
class ListWindow : public QDialog {
public:
  ListWindow(DbConnection& db, bool modelUnderGrid)
      : query(db, "SELECT `lines`, LENGTH(`lines`) AS size FROM notes ORDER BY `lines`") {
    auto* layout = new QVBoxLayout(this);
    grid = new QTableView(this);
    layout->addWidget(grid);
    query.open();
    model = new DbTableModel(query, modelUnderGrid ? static_cast<QObject*>(grid) : this);
    model->setCaption("lines", "Σημείωση");
    grid->setModel(model);
  }
  DbQuery query;
  QTableView* grid;
  QPointer<DbTableModel> model;
};
}  // namespace

class ListModelLifetime : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    exec("INSERT INTO notes (`lines`) VALUES ('πρώτη'), ('δεύτερη')");
  }
};

TEST_F(ListModelLifetime, ModelGoesWithTheWindowsQuery) {
  for (bool modelUnderGrid : {false, true}) {
    SCOPED_TRACE(modelUnderGrid ? "model under the grid" : "model under the window");
    auto* w = new ListWindow(*db, modelUnderGrid);
    w->resize(400, 200);
    w->show();
    ASSERT_EQ(w->grid->model()->rowCount(), 2);
    EXPECT_EQ(w->grid->model()->headerData(0, Qt::Horizontal).toString(), "Σημείωση");
    w->query.open();  // read again: the header measures its titles anew at the next layout
    w->model->reload();
    const QPointer<DbTableModel> model = w->model;
    const QPointer<QTableView> grid = w->grid;
    delete w;  // while shown
    EXPECT_TRUE(model.isNull());
    EXPECT_TRUE(grid.isNull());
  }
}

TEST_F(ListModelLifetime, GridLeftWithoutRowsWhenTheQueryGoesFirst) {
  QTableView grid;
  auto query = std::make_unique<DbQuery>(*db, "SELECT `lines`, LENGTH(`lines`) AS size FROM notes");
  query->open();
  QPointer<DbTableModel> model = new DbTableModel(*query, &grid);
  grid.setModel(model);
  ASSERT_EQ(grid.model()->rowCount(), 2);
  query.reset();
  EXPECT_TRUE(model.isNull());
  EXPECT_EQ(grid.model(), nullptr);  // the grid shows no model, as after setModel(nullptr)
  grid.grab();                       // repaints with the query gone
}

TEST_F(ListModelLifetime, ModelFreedFirstLeavesTheQueryAlone) {
  DbQuery query(*db, "SELECT `lines` FROM notes");
  query.open();
  delete new DbTableModel(query);
  auto* kept = new DbTableModel(query);
  const QPointer<DbTableModel> keptWatch = kept;
  // A copy reads the same rows but owns no models: freeing it leaves the first query's model.
  { DbQuery copy = query; }
  ASSERT_FALSE(keptWatch.isNull());
  EXPECT_EQ(kept->rowCount(), 2);
}
