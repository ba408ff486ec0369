// The report of errors that escape a handler, and the modal message box.
#include "platform/application.h"
#include "platform/command_handler.h"
#include "platform/error_report.h"
#include "platform/help_engine.h"
#include "rtl/fp_error.h"
#include "support/platform_testing.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <stdexcept>
#include <string>

using platform_testing::ModalAnswerer;

namespace {

// A window whose creation handler fails half-way, as a computation in the
// main window's FormCreate could.
class FailingForm : public QWidget {
public:
    FailingForm()
    {
        platform::RunHandler([this] { FormCreate(); });
        constructed = true;
    }
    void FormCreate()
    {
        stepsDone = 1;
        throw rtl::FloatInvalidOperation();
    }
    int stepsDone = 0;
    bool constructed = false;
};

// An event handler of a widget that throws straight out of Qt's delivery.
class ThrowingWidget : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *) override { throw std::runtime_error("Chyba v obsluhe klávesu"); }
};

class Form : public QWidget {
public:
    void btnClick()
    {
        ++clicks;
        throw rtl::FloatZeroDivide();
    }
    int clicks = 0;
};

// The least width a title bar needs to show `caption` whole, centred: the
// caption in a bold title font beside three buttons of at least 16 px on
// each side.
int CaptionRoom(const QString &caption)
{
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + 2 * 3 * 16;
}

} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { platform::App().setTitle(QStringLiteral(" Torvik")); }

    void fullStopRule_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("shown");
        auto row = [](const char *name, const char *message, const QString &shown) {
            QTest::newRow(name) << QByteArray(message) << shown;
        };
        row("letter", "Floating point overflow", QStringLiteral("Floating point overflow."));
        row("invalid operation", "Invalid floating point operation",
            QStringLiteral("Invalid floating point operation."));
        row("digit", "rok 2002", QStringLiteral("rok 2002."));
        row("slash is above the full stop", "a/b/", QStringLiteral("a/b/."));
        row("non-ASCII last letter", "Chyba výpočtu č", QStringLiteral("Chyba výpočtu č."));
        row("full stop", "Koniec.", QStringLiteral("Koniec."));
        row("ellipsis", "...", QStringLiteral("..."));
        row("exclamation mark", "Opakujte vstup !", QStringLiteral("Opakujte vstup !"));
        row("closing parenthesis", "(rozsah 35.0 - 60.0)", QStringLiteral("(rozsah 35.0 - 60.0)"));
        row("hyphen is below the full stop", "a -", QStringLiteral("a -"));
        row("comma", "a,", QStringLiteral("a,"));
        row("trailing blank", "Chyba ", QStringLiteral("Chyba "));
        row("empty", "", QString());
    }
    void fullStopRule()
    {
        QFETCH(QByteArray, message);
        QFETCH(QString, shown);
        QCOMPARE(platform::ErrorReportText(std::string_view(message.constData(), size_t(message.size()))), shown);
    }

    void messageBox()
    {
        ModalAnswerer answerer;
        platform::App().messageBox(QStringLiteral("Rok zadajte v rozsahu: 1600 - 2100"),
                                   QStringLiteral(" Chyba vstupu"));
        // Returns only once it was answered.
        QCOMPARE(answerer.count(), 1);
        const auto &seen = answerer.seen()[0];
        QCOMPARE(seen.title, QStringLiteral(" Chyba vstupu"));
        QCOMPARE(seen.text, QStringLiteral("Rok zadajte v rozsahu: 1600 - 2100"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttonCount, 1);
        QVERIFY(seen.applicationModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Every message box of the program is wide enough for its whole caption
    // in a window manager's title bar: the caption in a bold title font with
    // room for the title-bar buttons (at least 16 px each) on both sides, as
    // a centred caption needs.
    void messageBoxFitsItsCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        const auto row = [](const char *caption, const char *text) {
            QTest::newRow(caption) << QString::fromUtf8(caption) << QString::fromUtf8(text);
        };
        row(" Chyba súradníc s.z.šírky", "Súradnice zadajte v desatinnom tvare a v rozsahu: 35.0 až 60.0");
        row(" Chyba súradníc v.z.dĺžky", "Súradnice zadajte v desatinnom tvare a v rozsahu: 0.0 až 30.0");
        row(" Chyba rozsahu súradníc", "Opakujte vstup !");
        row(" Chyba vstupu", "Rok zadajte v rozsahu: 1600 - 2100");
        row(" Torvik", "Floating point overflow.");
    }
    void messageBoxFitsItsCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        int width = 0;
        ModalAnswerer answerer(ModalAnswerer::IsMessageBox, [&](QWidget *box) {
            width = box->width();
            ModalAnswerer::CloseDialog(box);
        });
        platform::App().messageBox(text, caption);
        QCOMPARE(answerer.count(), 1);
        QVERIFY(width >= CaptionRoom(caption));
    }

    // The help engine's own report (a missing help file) as well.
    void helpEngineReportFitsItsCaption()
    {
        int width = 0;
        QString caption;
        ModalAnswerer answerer(ModalAnswerer::IsMessageBox, [&](QWidget *box) {
            width = box->width();
            caption = box->windowTitle();
            ModalAnswerer::CloseDialog(box);
        });
        platform::ViewerHelpEngine engine(QStringList{QDir::tempPath()});
        QVERIFY(!engine.request(nullptr, QStringLiteral("Torvik-missing.hlp"), platform::HelpCommand::ForceFile, 0));
        QCOMPARE(answerer.count(), 1);
        QVERIFY(!caption.isEmpty());
        QVERIFY(width >= CaptionRoom(caption));
    }

    // When the box closes, the window that was active has the keyboard
    // again, with the focus where it was.
    void keyboardBackAfterTheMessageBox()
    {
        QWidget form;
        auto *edit = new QLineEdit(&form);
        auto *other = new QLineEdit(&form);
        other->move(0, 30);
        form.show();
        form.activateWindow(); // no window manager under Xvfb
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        ModalAnswerer answerer;
        platform::App().messageBox(QStringLiteral("Opakujte vstup !"), QStringLiteral(" Chyba rozsahu súradníc"));
        QCOMPARE(answerer.count(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), &form);
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("48"));
        QCOMPARE(edit->text(), QStringLiteral("48"));
    }

    void runHandlerReportsAndGoesOn()
    {
        ModalAnswerer answerer;
        platform::RunHandler([] { throw rtl::FloatOverflow(); });
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].title, QStringLiteral(" Torvik"));
        QCOMPARE(answerer.seen()[0].text, QStringLiteral("Floating point overflow."));
        QCOMPARE(answerer.seen()[0].icon, QMessageBox::Critical);
        QCOMPARE(answerer.seen()[0].buttonCount, 1);

        // Not every error is a std::exception.
        platform::RunHandler([] { throw 42; });
        QCOMPARE(answerer.count(), 2);
        QCOMPARE(answerer.seen()[1].text, QStringLiteral("Unknown exception."));
    }

    void connectedHandler()
    {
        Form form;
        auto *button = new QPushButton(QStringLiteral("Vypočítať"), &form);
        QObject::connect(button, &QPushButton::clicked, &form, platform::Handler(&form, &Form::btnClick));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ModalAnswerer answerer;

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].text, QStringLiteral("Floating point division by zero."));
        QVERIFY(!button->isDown());

        // The window still works.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(form.clicks, 2);
        QCOMPARE(answerer.count(), 2);
    }

    void creationHandler()
    {
        ModalAnswerer answerer;
        FailingForm form;
        QVERIFY(form.constructed);
        QCOMPARE(form.stepsDone, 1);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].title, QStringLiteral(" Torvik"));
        QCOMPARE(answerer.seen()[0].text, QStringLiteral("Invalid floating point operation."));
    }

    void escapingEventHandlerIsCaughtAtNotify()
    {
        // A handler that does not run under RunHandler: the application
        // object catches the error before it reaches the event loop.
        ThrowingWidget widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        ModalAnswerer answerer;
        QTest::keyClick(&widget, Qt::Key_A);
        QCOMPARE(answerer.count(), 1);
        QCOMPARE(answerer.seen()[0].text, QStringLiteral("Chyba v obsluhe klávesu."));
        QCOMPARE(answerer.seen()[0].title, QStringLiteral(" Torvik"));
    }
};

PLATFORM_TEST_MAIN(TestErrorReport)
#include "tst_error_report.moc"
