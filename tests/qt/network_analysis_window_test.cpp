// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The Network Analysis window on Qt: how it opens, what it shows for the main
// window's design, how it follows a new design and the power field, and that
// Copy and Save Plot give what tavilo-cli analyze writes.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/qt/svg_picture.h"
#include "platform/qt/text.h"
#include "res/resource_ids.h"
#include "tests/cli/cli_process.h"
#include "window_fixture.h"

namespace tavilo::testing {
namespace {

using platform::qt::SvgPicture;
using platform::qt::ToQString;
using platform::qt::ToStdString;

// The analysis window of the main window, or null while it was never opened.
TemplateWindow* AnalysisWindow(TemplateWindow* main) {
    const auto& dialog = static_cast<const ui::PiNetworkDialog&>(main->dialog());
    if (dialog.analysisWindow() == nullptr) return nullptr;
    return platform::qt::WindowOf(*dialog.analysisWindow());
}

QTableWidget* Table(TemplateWindow* analysis) {
    return qobject_cast<QTableWidget*>(analysis->Control(res::IDC_ANALYSIS_TABLE));
}

// The cell in the given column of the first row whose first cell is
// rowName, under the first section heading that starts with `heading`.
const QTableWidgetItem* CellOf(TemplateWindow* analysis, const QString& heading,
                               const QString& rowName, int column) {
    QTableWidget* table = Table(analysis);
    bool inSection = false;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* first = table->item(row, 0);
        if (first == nullptr) continue;
        if (table->columnSpan(row, 0) == table->columnCount() && table->columnCount() > 1) {
            // A heading or a note: a heading starts a section.
            if (first->font().bold()) inSection = first->text().startsWith(heading);
            continue;
        }
        if (inSection && first->text() == rowName) return table->item(row, column);
    }
    return nullptr;
}

QString CellText(TemplateWindow* analysis, const QString& heading, const QString& rowName,
                 int column) {
    const QTableWidgetItem* cell = CellOf(analysis, heading, rowName, column);
    return cell != nullptr ? cell->text() : QStringLiteral("(no such cell)");
}

// Every text of the table, one cell a line.
QString TableText(TemplateWindow* analysis) {
    QTableWidget* table = Table(analysis);
    QString text;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (const QTableWidgetItem* cell = table->item(row, column))
                text += cell->text() + '\n';
        }
    }
    return text;
}

QString Note(TemplateWindow* analysis) {
    return qobject_cast<QLabel*>(analysis->Control(res::IDC_ANALYSIS_NOTE))->text();
}

void Calculate(TemplateWindow* main) {
    QTest::mouseClick(qobject_cast<QPushButton*>(main->Control(res::IDC_CALCULATE)),
                      Qt::LeftButton);
}

void SetPower(TemplateWindow* analysis, const QString& watts) {
    QLineEdit* power = qobject_cast<QLineEdit*>(analysis->Control(res::IDC_ANALYSIS_POWER));
    power->setFocus();
    power->selectAll();
    QTest::keyClicks(power, watts);
}

// Types the path into the file dialog's name field and presses Enter, as a
// user would.
void TypeFileName(QFileDialog* dialog, const QString& path) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, path);
    QTest::keyClick(name, Qt::Key_Return);
}

// The two ways in: the system menu's item and the shortcut it shows.
struct OpeningCase {
    const char* name;
    std::function<void(TemplateWindow*)> open;
};

void OpenFromMenu(TemplateWindow* main) {
    for (QAction* action : main->systemMenu()->actions()) {
        if (action->text() == QStringLiteral("&Network Analysis...")) action->trigger();
    }
}

void OpenByShortcut(TemplateWindow* main) {
    main->activateWindow();
    QTest::keyClick(main->windowHandle(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
}

const OpeningCase kOpenings[] = {{"menu", OpenFromMenu}, {"shortcut", OpenByShortcut}};

TEST_F(QtWindows, NetworkAnalysisOpensFromTheMenuAndTheShortcutAndSaysWhenThereIsNoDesign) {
    for (const OpeningCase& opening : kOpenings) {
        SCOPED_TRACE(opening.name);
        RunMainWindow([&](TemplateWindow* main) {
            opening.open(main);
            TemplateWindow* analysis = AnalysisWindow(main);
            ASSERT_NE(analysis, nullptr);
            EXPECT_TRUE(analysis->isVisible());
            EXPECT_FALSE(analysis->isModal());
            EXPECT_EQ(analysis->windowTitle(), QStringLiteral("Network Analysis"));
            // One line, and nothing else to use but Close.
            EXPECT_TRUE(Note(analysis).startsWith(QStringLiteral("No design yet")));
            for (const int id :
                 {res::IDC_ANALYSIS_POWER, res::IDC_ANALYSIS_TABLE, res::IDC_ANALYSIS_PLOT,
                  res::IDC_ANALYSIS_COPY, res::IDC_ANALYSIS_SAVE_PLOT}) {
                EXPECT_FALSE(analysis->Control(id)->isVisible()) << id;
            }
            EXPECT_TRUE(analysis->Control(platform::IDCANCEL)->isVisible());

            // Escape closes it; the main window stays.
            QTest::keyClick(analysis, Qt::Key_Escape);
            EXPECT_FALSE(analysis->isVisible());
            EXPECT_TRUE(main->isVisible());
            main->close();
        });
    }
}

TEST_F(QtWindows, NetworkAnalysisShowsThe35MHzExampleAndFollowsANewCalculate) {
    RunMainWindow([](TemplateWindow* main) {
        TypeDesign(main, "5000", "50", "12", "3.5");
        Calculate(main);
        OpenFromMenu(main);
        TemplateWindow* analysis = AnalysisWindow(main);
        ASSERT_NE(analysis, nullptr);
        QTRY_VERIFY(analysis->isVisible());
        const QString harmonics = QStringLiteral("Harmonics in the antenna");

        // The 2nd harmonic 33.26 dB below the fundamental, a half-power
        // bandwidth of about 304 kHz.
        EXPECT_EQ(CellText(analysis, harmonics, "2nd", 1), QStringLiteral("7 MHz"));
        EXPECT_EQ(CellText(analysis, harmonics, "2nd", 2), QStringLiteral("33.26 dB"));
        const QString bandwidth =
            CellText(analysis, QStringLiteral("Analysis"), "Half-power bandwidth", 1);
        ASSERT_TRUE(bandwidth.endsWith(QStringLiteral(" MHz)"))) << ToStdString(bandwidth);
        bool read = false;
        const double kHz = bandwidth.section(' ', 0, 0).toDouble(&read);
        ASSERT_TRUE(read) << ToStdString(bandwidth);
        EXPECT_EQ(bandwidth.section(' ', 1, 1), QStringLiteral("kHz"));
        EXPECT_NEAR(kHz, 304.0, 0.5);

        // A screen reader hears the row and the column with the value.
        const QTableWidgetItem* second = CellOf(analysis, harmonics, "2nd", 2);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->data(Qt::AccessibleTextRole).toString(),
                  QStringLiteral("2nd, Attenuation: 33.26 dB"));

        // Every harmonic from 2 to 5 is there, at its multiple of 3.5 MHz.
        const char* const names[] = {"2nd", "3rd", "4th", "5th"};
        const char* const frequencies[] = {"7 MHz", "10.5 MHz", "14 MHz", "17.5 MHz"};
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(CellText(analysis, harmonics, names[n], 1), QString(frequencies[n]));
        }

        // A new design in the main window shows at once.
        Type(main, res::IDC_FREQ, "7");
        Calculate(main);
        EXPECT_EQ(CellText(analysis, harmonics, "2nd", 1), QStringLiteral("14 MHz"));
        // The same network scaled in frequency: the same attenuation.
        EXPECT_EQ(CellText(analysis, harmonics, "2nd", 2), QStringLiteral("33.26 dB"));
        main->close();
    });
}

TEST_F(QtWindows, NetworkAnalysisPowerFieldFillsTheStressTableAndTheSpuriousCheck) {
    RunMainWindow([](TemplateWindow* main) {
        TypeDesign(main, "5000", "50", "12", "3.5");
        Calculate(main);
        OpenByShortcut(main);
        TemplateWindow* analysis = AnalysisWindow(main);
        ASSERT_NE(analysis, nullptr);
        QTRY_VERIFY(analysis->isActiveWindow());
        EXPECT_FALSE(TableText(analysis).contains(QStringLiteral("V rms")));
        EXPECT_TRUE(Note(analysis).startsWith(QStringLiteral("Type the power")));

        SetPower(analysis, "1000");
        const QString stress = QStringLiteral("At 1000 W into the antenna");
        // C1 stands across the plate and C2 across the antenna: with the
        // network matched, sqrt(P R) = sqrt(1000 x 5000) and sqrt(1000 x 50).
        EXPECT_EQ(CellText(analysis, stress, "C1", 1), QStringLiteral("2236"));
        EXPECT_EQ(CellText(analysis, stress, "C2", 1), QStringLiteral("223.6"));
        EXPECT_EQ(CellOf(analysis, stress, "C2", 1)->data(Qt::AccessibleTextRole).toString(),
                  QStringLiteral("C2, V rms: 223.6"));
        // Below 30 MHz at 1000 W the international rule asks for
        // min(43 + 10 log10(1000), 50) = 50 dB; 33.26 dB is 16.74 dB short.
        const QString spurious = QStringLiteral("Spurious limit 50.00 dB below the carrier");
        EXPECT_EQ(CellText(analysis, spurious, "2nd", 2), QStringLiteral("FAIL, 16.74 dB short"));
        EXPECT_TRUE(TableText(analysis).contains(QStringLiteral("by ITU RR Appendix 3")));

        // Emptied, the field takes the stress and the check away again.
        SetPower(analysis, "");
        QTest::keyClick(analysis->Control(res::IDC_ANALYSIS_POWER), Qt::Key_Delete);
        EXPECT_FALSE(TableText(analysis).contains(QStringLiteral("V rms")));
        EXPECT_FALSE(TableText(analysis).contains(QStringLiteral("Spurious limit")));
        main->close();
    });
}

TEST_F(QtWindows, NetworkAnalysisIsUsableByKeyboardAndNamedForScreenReaders) {
    RunMainWindow([](TemplateWindow* main) {
        TypeDesign(main, "5000", "50", "12", "3.5");
        Calculate(main);
        OpenByShortcut(main);
        TemplateWindow* analysis = AnalysisWindow(main);
        ASSERT_NE(analysis, nullptr);
        QTRY_VERIFY(analysis->isActiveWindow());
        SetPower(analysis, "1000");

        // The power field first, then the table, the buttons, and round.
        QWidget* power = analysis->Control(res::IDC_ANALYSIS_POWER);
        power->setFocus();
        const int order[] = {res::IDC_ANALYSIS_TABLE, res::IDC_ANALYSIS_COPY,
                             res::IDC_ANALYSIS_SAVE_PLOT, platform::IDCANCEL,
                             res::IDC_ANALYSIS_POWER};
        for (const int id : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), analysis->Control(id)) << id;
        }

        // In the table the arrow keys reach every cell.
        QTableWidget* table = Table(analysis);
        table->setFocus();
        table->setCurrentCell(0, 0);
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Right);
        EXPECT_EQ(table->currentRow(), 1);
        EXPECT_EQ(table->currentColumn(), 1);

        // The accessibility tree gives each cell its row and column, and the
        // controls their names.
        QAccessibleInterface* tableAccess = QAccessible::queryAccessibleInterface(table);
        ASSERT_NE(tableAccess, nullptr);
        ASSERT_NE(tableAccess->tableInterface(), nullptr);
        QStringList names;
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (QAccessibleInterface* cell =
                        tableAccess->tableInterface()->cellAt(row, column)) {
                    names << cell->text(QAccessible::Name);
                }
            }
        }
        for (const char* name :
             {"2nd, Attenuation: 33.26 dB", "Operating Q, Value: 11.51 (frequency / bandwidth)",
              "C1, V peak: 3162", "2nd, Verdict: FAIL, 16.74 dB short"}) {
            EXPECT_TRUE(names.contains(QString(name))) << name;
        }
        const auto nameOf = [analysis](int id) {
            return QAccessible::queryAccessibleInterface(analysis->Control(id))
                ->text(QAccessible::Name);
        };
        EXPECT_EQ(nameOf(res::IDC_ANALYSIS_POWER), QStringLiteral("Power into the antenna (W)"));
        EXPECT_EQ(nameOf(res::IDC_ANALYSIS_TABLE), QStringLiteral("Network analysis"));
        EXPECT_TRUE(nameOf(res::IDC_ANALYSIS_PLOT).startsWith(QStringLiteral("Transfer plot")));
        main->close();
    });
}

// A design typed into the main window, the power typed into the analysis,
// and the tavilo-cli command line for the same inputs.
struct CopyCase {
    const char* name;
    QString plate, antenna, q0, freq;
    bool vacuum;
    bool answerQ0PromptOk;
    QString power;
    std::vector<std::string> cliArgs;
};

TEST_F(QtWindows, NetworkAnalysisCopyGivesTheTextOfTavilocliAnalyze) {
    const CopyCase cases[] = {
        {"example",
         "5000",
         "50",
         "12",
         "3.5",
         false,
         false,
         "",
         {"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5"}},
        {"power",
         "5000",
         "50",
         "12",
         "3.5",
         false,
         false,
         "1000",
         {"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq", "3.5", "--power",
          "1000", "--spurious-limit", "auto"}},
        {"vacuum_raised_q0",
         "3000",
         "75",
         "5",
         "14.2",
         true,
         true,
         "400",
         {"analyze", "--plate", "3000", "--antenna", "75", "--q0", "5", "--freq", "14.2", "--caps",
          "vacuum", "--raise-q", "--power", "400", "--spurious-limit", "auto"}},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult cli = RunTaviloCli(c.cliArgs);
        ASSERT_EQ(cli.status, 0) << cli.err;
        RunMainWindow([&](TemplateWindow* main) {
            TypeDesign(main, c.plate, c.antenna, c.q0, c.freq);
            if (c.vacuum) Click(main, res::IDC_VACUUM_CAPS);
            SeenMessageBox prompt;
            if (c.answerQ0PromptOk) AnswerNextMessageBox(QMessageBox::Ok, &prompt);
            Calculate(main);
            EXPECT_EQ(prompt.seen, c.answerQ0PromptOk);
            OpenFromMenu(main);
            TemplateWindow* analysis = AnalysisWindow(main);
            ASSERT_NE(analysis, nullptr);
            if (!c.power.isEmpty()) SetPower(analysis, c.power);
            QApplication::clipboard()->clear();
            Click(analysis, res::IDC_ANALYSIS_COPY);
            EXPECT_EQ(ToStdString(QApplication::clipboard()->text()), cli.out);
            // Nothing of the test stays on the clipboard until the program ends.
            QApplication::clipboard()->clear();
            main->close();
        });
    }
}

TEST_F(QtWindows, NetworkAnalysisSavePlotWritesTheSvgOfTavilocliAnalyzeOrSaysWhyNot) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plot.svg"));
    const ProcessResult cli =
        RunTaviloCli({"analyze", "--plate", "5000", "--antenna", "50", "--q0", "12", "--freq",
                      "3.5", "--power", "1000", "--plot", ToStdString(folder.filePath("cli.svg"))});
    ASSERT_EQ(cli.status, 0) << cli.err;

    RunMainWindow([&](TemplateWindow* main) {
        TypeDesign(main, "5000", "50", "12", "3.5");
        Calculate(main);
        OpenFromMenu(main);
        TemplateWindow* analysis = AnalysisWindow(main);
        ASSERT_NE(analysis, nullptr);
        SetPower(analysis, "1000");

        // The plot is drawn, and grows with the window.
        auto* plot = dynamic_cast<SvgPicture*>(analysis->Control(res::IDC_ANALYSIS_PLOT));
        ASSERT_NE(plot, nullptr);
        QTRY_VERIFY(!plot->image().isNull());
        const QSize before = plot->image().size();
        // Drawn whole, in its proportions (800 by 500), on white: the plot
        // area above the curve, right of 3f, is paper, not a black box.
        const QImage& image = plot->image();
        EXPECT_NEAR(image.width() * 500.0 / 800.0, image.height(), 1.0);
        EXPECT_EQ(image.pixelColor(image.width() * 600 / 800, image.height() * 150 / 500),
                  QColor(Qt::white));
        analysis->resize(analysis->size() * 3 / 2);
        plot->repaint();
        QTRY_VERIFY(plot->image().width() > before.width());

        // The file dialog leaves the user's Qt settings as they were: the
        // window keeps nothing on disk.
        const QString settingsFile = QSettings(QSettings::UserScope, "QtProject").fileName();
        const auto settingsBytes = [&settingsFile]() -> std::optional<QByteArray> {
            QFile file(settingsFile);
            if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
            return file.readAll();
        };
        const std::optional<QByteArray> settingsBefore = settingsBytes();

        // Save Plot asks for a file name and writes the plot there.
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << "expected the file dialog";
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            TypeFileName(dialog, path);
        });
        Click(analysis, res::IDC_ANALYSIS_SAVE_PLOT);
        EXPECT_EQ(WaitingModalScripts(), 0);
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QXmlStreamReader xml(bytes);
        ASSERT_TRUE(xml.readNextStartElement());
        EXPECT_EQ(xml.name(), QStringLiteral("svg"));
        while (!xml.atEnd()) xml.readNext();
        EXPECT_FALSE(xml.hasError()) << ToStdString(xml.errorString());
        QFile fromCli(folder.filePath("cli.svg"));
        ASSERT_TRUE(fromCli.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytes, fromCli.readAll());
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);

        // A folder that does not exist: a box says why, and nothing is written.
        const QString nowhere = folder.filePath(QStringLiteral("missing/plot.svg"));
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr) << "expected the file dialog";
            TypeFileName(dialog, nowhere);
        });
        SeenMessageBox failure;
        AnswerNextMessageBox(QMessageBox::Ok, &failure);
        Click(analysis, res::IDC_ANALYSIS_SAVE_PLOT);
        EXPECT_TRUE(failure.seen);
        // The system's reason, in the session's language.
        EXPECT_NE(failure.text.find(std::strerror(ENOENT)), std::string::npos) << failure.text;
        EXPECT_FALSE(QFile::exists(nowhere));
        EXPECT_EQ(settingsBytes(), settingsBefore) << ToStdString(settingsFile);
        main->close();
    });
}

}  // namespace
}  // namespace tavilo::testing
