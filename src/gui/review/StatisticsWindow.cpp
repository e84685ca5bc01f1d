// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/review/StatisticsWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPieSeries>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <map>

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/review/PracticeCalendar.h"
#include "gui/review/ReviewLogMessage.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Shows finished review figures as charts with matching tables. ShowStatistics fetches the
// figures, reports a problem with the log if there is one, and otherwise runs the window modally.
// The window keeps its own copy of the statistics; Figures picks the part that the scope box
// selects, and the Show methods read it afresh to rebuild their chart and table. A new scope
// rebuilds all the tabs, a new period only the reviews. ShowChart and FillTable do the replacing,
// so that repeated refreshes leave no old chart or rows behind.
constexpr int kChartWidth = 640;
constexpr int kChartHeight = 360;

// Days are numbered from 1 January 1970: day 0 is that date and day 31 is 1 February 1970.
QDate DateOf(int day) {
  return QDate(1970, 1, 1).addDays(day);
}

QString DateText(int day) {
  return QString::fromStdString(DayText(day));
}

QString Count(int n) {
  return QLocale::system().toString(n);
}

// Takes a share from 0 to 1 and writes it with the system's decimal sign: 0.873 becomes "87.3 %"
// where that is a point.
QString Percent(double share) {
  return QLocale::system().toString(share * 100.0, 'f', 1) + QStringLiteral(" %");
}

QChartView* MakeChartView(QWidget* parent, const char* name) {
  auto* view = MakeNamed<QChartView>(name, parent);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(kChartWidth, kChartHeight);
  return view;
}

QTableWidget* MakeTable(QWidget* parent, const char* name) {
  auto* table = MakeNamed<QTableWidget>(name, parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// Fills table with the header and rows of texts; numbers stand at the right of their cells.
void FillTable(QTableWidget* table, const QStringList& header, const std::vector<QStringList>& rows) {
  // Clearing removes the items and headers but keeps the table's dimensions, so both counts are
  // set again below; fewer rows than last time then leave no empty ones at the end.
  table->clear();
  table->setColumnCount(static_cast<int>(header.size()));
  table->setHorizontalHeaderLabels(header);
  table->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
      auto* item = new QTableWidgetItem(rows[static_cast<std::size_t>(r)][c]);
      // The first column holds a date, a period or a name; the columns after it hold numbers.
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes it at the next clear.
      table->setItem(r, c, item);
    }
  table->resizeColumnsToContents();
}

// Hands chart to view, which deletes the one it showed before.
void ShowChart(QChartView* view, QChart* chart) {
  // setChart takes over the new chart but releases the previous one to the caller, so that one is
  // fetched first and deleted only after the swap.
  QChart* old = view->chart();
  chart->legend()->setAlignment(Qt::AlignBottom);
  view->setChart(chart);
  delete old;
}

// The top is at least 1, so that a chart with nothing but zeros still has an axis with some
// height. Rounding to nice numbers may then widen the range, so the top can lie above most.
QValueAxis* CountAxis(double most) {
  auto* axis = new QValueAxis;
  axis->setRange(0, std::max(most, 1.0));
  axis->setLabelFormat(QStringLiteral("%d"));
  axis->applyNiceNumbers();
  return axis;
}

// A bar a day from first to last, the sets stacked. The bars stand on a category axis without labels; the
// dates below them come from a date axis over the same days, which stays readable for a year of bars.
QChart* DayBarsChart(const std::vector<QBarSet*>& sets, int first, int last) {
  auto* series = new QStackedBarSeries;
  for (QBarSet* set : sets) series->append(set);
  series->setBarWidth(0.8);
  double most = 0;
  // Value k of each set belongs to day first + k, so the callers must fill the sets without gaps.
  // The axis has to reach the highest sum of a day, not the highest single value: 30 right and 12
  // wrong answers need 42.
  for (int k = 0; k <= last - first; ++k) {
    double sum = 0;
    for (const QBarSet* set : sets) sum += set->at(k);
    most = std::max(most, sum);
  }
  auto* chart = new QChart;
  chart->addSeries(series);
  auto* bars = new QBarCategoryAxis;
  // A category axis needs categories that differ from one another; the full date gives each day
  // its own, even though the labels are hidden.
  for (int day = first; day <= last; ++day) bars->append(DateText(day));
  bars->setLabelsVisible(false);
  bars->setGridLineVisible(false);
  auto* dates = new QDateTimeAxis;
  dates->setFormat(QStringLiteral("yyyy-MM-dd"));
  dates->setTickCount(6);
  // Runs from the start of the first day to the last second of the last, so the dates span as many
  // days as there are bars, and a single day still has a width.
  dates->setRange(QDateTime(DateOf(first), QTime(0, 0)), QDateTime(DateOf(last), QTime(23, 59, 59)));
  QValueAxis* counts = CountAxis(most);
  chart->addAxis(bars, Qt::AlignBottom);
  chart->addAxis(dates, Qt::AlignBottom);
  chart->addAxis(counts, Qt::AlignLeft);
  // Only the category and count axes place the bars. The date axis stays unattached and merely
  // shows the range it was given.
  series->attachAxis(bars);
  series->attachAxis(counts);
  return chart;
}

}  // namespace

StatisticsWindow::StatisticsWindow(ProgramState& state, ReviewStatistics statistics, std::vector<QString> tableNames,
                                   QWidget* parent)
    : DialogBase(parent), state_(state), statistics_(std::move(statistics)) {
  setObjectName(QStringLiteral("FStatistics"));
  ScopeCombo = MakeNamed<QComboBox>("CBScope", this);
  ScopeLabel = MakeLabel(this, "LScope", ScopeCombo);
  PeriodCombo = MakeNamed<QComboBox>("CBPeriod", this);
  Tabs = MakeNamed<QTabWidget>("Tabs", this);
  ReviewsChart = MakeChartView(this, "VReviews");
  ReviewsTable = MakeTable(this, "TReviews");
  RetentionChart = MakeChartView(this, "VRetention");
  RetentionTable = MakeTable(this, "TRetention");
  ForecastChart = MakeChartView(this, "VForecast");
  ForecastTable = MakeTable(this, "TForecast");
  EntriesChart = MakeChartView(this, "VEntries");
  EntriesTable = MakeTable(this, "TEntries");
  Calendar = MakeNamed<PracticeCalendar>("VCalendar", this);
  CalendarTable = MakeTable(this, "TCalendar");
  CloseButton = MakeButton(this, "BtnClose", ButtonRole::Default);
  SetCancelButton(CloseButton);

  Tabs->addTab(ChartTab(ReviewsChart, ReviewsTable), Text(TextId::StatisticsReviews));
  Tabs->addTab(ChartTab(RetentionChart, RetentionTable), Text(TextId::StatisticsRetention));
  Tabs->addTab(ChartTab(ForecastChart, ForecastTable), Text(TextId::StatisticsForecast));
  Tabs->addTab(ChartTab(EntriesChart, EntriesTable), Text(TextId::StatisticsEntries));
  // The calendar gets a page of its own, where the centred alignment keeps it at its preferred
  // size instead of stretching it over the tab.
  auto* calendarPage = new QWidget(this);
  (new QVBoxLayout(calendarPage))->addWidget(Calendar, 0, Qt::AlignCenter);
  Tabs->addTab(ChartTab(calendarPage, CalendarTable), Text(TextId::StatisticsCalendar));

  const LanguageRegistry& reg = state.Languages;
  // The title names both languages, so a pair must be loaded before the window is made.
  setWindowTitle(Text(TextId::StatisticsTitle) + QStringLiteral(" \u2013 ") + FromAnsi(reg.Language1->Name) +
                 QChar(0x2013) + FromAnsi(reg.Language2->Name));
  ScopeLabel->setText(Text(TextId::StatisticsScope));
  // The whole pair is item 0 and table k is item k + 1. Figures counts on this, so tableNames must
  // be in the order of the tables in the statistics.
  ScopeCombo->addItem(Text(TextId::StatisticsWholePair));
  for (const QString& name : tableNames) ScopeCombo->addItem(name);
  // The number of days travels as the item's data, where ShowReviews reads it back, so the visible
  // text can be in any language.
  for (const int days : kStatisticsPeriods) PeriodCombo->addItem(Text(TextId::StatisticsPeriod).arg(days), days);
  CloseButton->setText(UiText(state.Interface, TextId::ButtonClose));

  auto* top = new QHBoxLayout;
  top->addWidget(ScopeLabel);
  top->addWidget(ScopeCombo, 1);
  top->addSpacing(12);
  top->addWidget(PeriodCombo);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Tabs, 1);
  layout->addLayout(bottom);

  // Connected only after the boxes are filled: adding the first item to an empty box changes its
  // current index and would draw the figures too early. The call at the end draws them once.
  connect(ScopeCombo, &QComboBox::currentIndexChanged, this, &StatisticsWindow::ShowFigures);
  connect(PeriodCombo, &QComboBox::currentIndexChanged, this, &StatisticsWindow::ShowReviews);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  AssignFormAccelerators(this, state.Accelerators);
  ShowFigures();
}

StatisticsWindow::~StatisticsWindow() = default;

QString StatisticsWindow::Text(TextId id) const {
  return UiText(state_.Interface, id);
}

// The inner tabs sit at the bottom, apart from the window's own tabs at the top. Adding the pages
// makes the tab widget their parent, so they are deleted with it.
QWidget* StatisticsWindow::ChartTab(QWidget* chart, QTableWidget* numbers) {
  auto* tabs = new QTabWidget(this);
  tabs->setTabPosition(QTabWidget::South);
  tabs->addTab(chart, Text(TextId::StatisticsChart));
  tabs->addTab(numbers, Text(TextId::StatisticsTable));
  return tabs;
}

// Item 0, no selection (-1) and an index beyond the tables all give the figures of the pair; item
// 3 gives Tables[2]. The reference points into statistics_ and is valid as long as the window is.
const ReviewFigures& StatisticsWindow::Figures() const {
  const int scope = ScopeCombo->currentIndex();
  if (scope <= 0 || scope > static_cast<int>(statistics_.Tables.size())) return statistics_.Pair;
  return statistics_.Tables[static_cast<std::size_t>(scope - 1)];
}

void StatisticsWindow::ShowFigures() {
  ShowReviews();
  ShowRetention();
  ShowForecast();
  ShowEntries();
  ShowCalendar();
}

// The reviews of each day of the period, right ones on wrong ones.
void StatisticsWindow::ShowReviews() {
  const int days = PeriodCombo->currentData().toInt();
  const int today = statistics_.Today;
  // Both ends count, hence the + 1: for 30 days up to day 20000 the first is 19971.
  const int first = today - days + 1;
  // Looking days up by number allows the figures to come in any order and to leave out days
  // without reviews.
  std::map<int, DayReviews> byDay;
  for (const DayReviews& d : Figures().Days)
    if (d.Day >= first && d.Day <= today) byDay[d.Day] = d;

  auto* right = new QBarSet(Text(TextId::StatisticsRight));
  right->setColor(QColor(0x5c, 0xb8, 0x5c));
  auto* wrong = new QBarSet(Text(TextId::StatisticsWrong));
  wrong->setColor(QColor(0xd9, 0x53, 0x4f));
  std::vector<QStringList> rows;
  for (int day = first; day <= today; ++day) {
    const auto found = byDay.find(day);
    // A day that isn't in the figures still adds a zero to both sets, or the later bars would move
    // to the wrong dates.
    const DayReviews d = found == byDay.end() ? DayReviews{day, 0, 0} : found->second;
    *right << d.Right;
    *wrong << d.Wrong;
    // The table lists only days with reviews, while the chart keeps the empty ones.
    if (d.Right + d.Wrong > 0)
      rows.push_back({DateText(day), Count(d.Right), Count(d.Wrong), Count(d.Right + d.Wrong)});
  }
  // The first set forms the foot of a stacked bar, so the order given here decides which answers
  // stand at the bottom.
  ShowChart(ReviewsChart, DayBarsChart({right, wrong}, first, today));
  // The newest day first, as a reader looks for it.
  std::reverse(rows.begin(), rows.end());
  FillTable(ReviewsTable,
            {Text(TextId::StatisticsDate), Text(TextId::StatisticsRight), Text(TextId::StatisticsWrong),
             Text(TextId::StatisticsReviews)},
            rows);
}

void StatisticsWindow::ShowRetention() {
  auto* trueSet = new QBarSet(Text(TextId::StatisticsTrueRetention));
  auto* desiredSet = new QBarSet(Text(TextId::StatisticsDesiredRetention));
  QStringList periods;
  std::vector<QStringList> rows;
  for (const PeriodFigures& p : Figures().Periods) {
    const QString period = Text(TextId::StatisticsPeriod).arg(p.Days);
    periods << period;
    // Without a value for the period the bar stands at 0, but the table shows a dash, which tells
    // "no figure" from a real retention of 0 %.
    const std::optional<double> retention = p.TrueRetention();
    *trueSet << (retention ? *retention * 100.0 : 0.0);
    *desiredSet << statistics_.DesiredRetention * 100.0;
    rows.push_back({period, Count(p.LaterReviews), retention ? Percent(*retention) : QStringLiteral("\u2013"),
                    Percent(statistics_.DesiredRetention)});
  }
  auto* series = new QBarSeries;
  series->append(trueSet);
  series->append(desiredSet);
  auto* chart = new QChart;
  chart->addSeries(series);
  auto* axisX = new QBarCategoryAxis;
  axisX->append(periods);
  auto* axisY = new QValueAxis;
  // Fixed at the full range rather than fitted to the data, so that the bars of different scopes
  // can be compared by eye.
  axisY->setRange(0, 100);
  // The label format is in printf style, where a doubled percent sign prints one.
  axisY->setLabelFormat(QStringLiteral("%d %%"));
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  series->attachAxis(axisX);
  series->attachAxis(axisY);
  ShowChart(RetentionChart, chart);
  FillTable(RetentionTable,
            {Text(TextId::StatisticsPeriodColumn), Text(TextId::StatisticsReviews),
             Text(TextId::StatisticsTrueRetention), Text(TextId::StatisticsDesiredRetention)},
            rows);
}

// Entry k of the forecast is the number due k days after today, so entry 0 is today and 30 entries
// reach to Today + 29. Days with nothing due keep their row in the table.
void StatisticsWindow::ShowForecast() {
  const std::vector<int>& forecast = Figures().Forecast;
  auto* set = new QBarSet(Text(TextId::StatisticsDue));
  std::vector<QStringList> rows;
  for (std::size_t k = 0; k < forecast.size(); ++k) {
    *set << forecast[k];
    rows.push_back({DateText(statistics_.Today + static_cast<int>(k)), Count(forecast[k])});
  }
  ShowChart(ForecastChart,
            DayBarsChart({set}, statistics_.Today, statistics_.Today + static_cast<int>(forecast.size()) - 1));
  FillTable(ForecastTable, {Text(TextId::StatisticsDate), Text(TextId::StatisticsDue)}, rows);
}

void StatisticsWindow::ShowEntries() {
  const ReviewFigures& f = Figures();
  const std::pair<TextId, int> parts[] = {{TextId::StatisticsNew, f.NewEntries},
                                          {TextId::StatisticsLearning, f.LearningEntries},
                                          {TextId::StatisticsKnown, f.KnownEntries}};
  // In the order of parts; the two arrays are read with the same index and must be changed
  // together.
  const QColor colours[] = {QColor(0x9e, 0x9e, 0x9e), QColor(0xf0, 0xad, 0x4e), QColor(0x5c, 0xb8, 0x5c)};
  auto* series = new QPieSeries;
  std::vector<QStringList> rows;
  for (std::size_t k = 0; k < std::size(parts); ++k) {
    const auto [text, count] = parts[k];
    rows.push_back({Text(text), Count(count)});
    // A part with no entries keeps its row in the table but gets no slice, whose label would only
    // crowd the others. The colour goes by k, so a part left out doesn't shift the colours of
    // those after it.
    if (count == 0) continue;
    QPieSlice* slice = series->append(Text(text) + QStringLiteral(": ") + Count(count), count);
    slice->setColor(colours[k]);
    slice->setLabelVisible(true);
  }
  auto* chart = new QChart;
  chart->addSeries(series);
  ShowChart(EntriesChart, chart);
  FillTable(EntriesTable, {Text(TextId::StatisticsEntries), Text(TextId::StatisticsCount)}, rows);
}

// Takes all the days of the scope, whatever the period box says. Reading them backwards puts the
// newest first, provided the figures list the days in ascending order.
void StatisticsWindow::ShowCalendar() {
  const std::vector<DayReviews>& days = Figures().Days;
  Calendar->SetDays(days, statistics_.Today);
  std::vector<QStringList> rows;
  for (auto d = days.rbegin(); d != days.rend(); ++d)
    rows.push_back({DateText(d->Day), Count(d->Right + d->Wrong), Count(d->Right), Count(d->Wrong)});
  FillTable(CalendarTable,
            {Text(TextId::StatisticsDate), Text(TextId::StatisticsReviews), Text(TextId::StatisticsRight),
             Text(TextId::StatisticsWrong)},
            rows);
}

void ShowStatistics(ProgramState& state, QWidget* parent, MessageService* messages) {
  DialogServices services(state, messages);
  std::vector<std::filesystem::path> tables;
  // Yields the figures and, in tables, the files they belong to; the two must agree in order,
  // because the file names become the items of the scope box.
  std::optional<ReviewStatistics> statistics = state.Reviews.Statistics(tables);
  if (!statistics) {
    // Having no statistics isn't an error in itself: a message appears only when the log has a
    // problem to report, and otherwise the call ends silently.
    const std::optional<LogProblem>& problem = state.Reviews.Log(ReviewLog::Access::Read).Problem();
    if (problem)
      services.Messages().ShowError(ReviewLogMessage(state.Interface, TextId::ErrorStatisticsUnread, problem));
    return;
  }
  std::vector<QString> names;
  // Only the file name is shown, without its folder.
  for (const std::filesystem::path& table : tables) names.push_back(PathText(table.filename()));
  // The figures and names are moved into the window, so neither may be used here afterwards.
  StatisticsWindow window(state, std::move(*statistics), std::move(names), parent);
  window.adjustSize();
  CenterOverOwner(&window);
  window.exec();
}

}  // namespace nalo
