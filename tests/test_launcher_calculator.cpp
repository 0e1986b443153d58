// The launcher's calculator: a table of expressions and what they give, and the result box
// reached from the workspace by typing "=", an expression and Enter.
#include "launcher/Calculator.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/frmInput.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

// The table calls the calculator directly; the other two cases go through the result box, one from
// the keyboard launcher and one straight from the workspace's method.
class TestLauncherCalculator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Results are texts. Nothing to calculate or unpaired parentheses give an empty text; a
    // division by zero, an overflow or an unknown operator gives "Error".
    void evaluates_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("value");
        QTest::newRow("products before sums") << "2+3*4"
                                              << "14";
        QTest::newRow("quotient before difference") << "10-6/2"
                                                    << "7";
        QTest::newRow("group first") << "(2+3)*4"
                                     << "20";
        QTest::newRow("group behind") << "2*(3+4)"
                                      << "14";
        QTest::newRow("decimal result") << "10/4"
                                        << "2.5";
        QTest::newRow("comma as decimal point") << "1,5*2"
                                                << "3";
        QTest::newRow("negative group") << "(2-5)*3"
                                        << "-9";
        // Worked as (1-2)+3; taken from the right it would be 1-(2+3), which is -4.
        QTest::newRow("left to right sums") << "1-2+3"
                                            << "2";
        // 8/2 is 4, times 4 is 16; taken from the right it would be 1.
        QTest::newRow("left to right products") << "8/2*4"
                                                << "16";
        QTest::newRow("sign behind operator") << "2*(1-4)"
                                              << "-6";
        QTest::newRow("minus a negative group") << "1-(0-2)"
                                                << "3";
        // The groups give 3 and 7, their product 21, and 21/7 is 3.
        QTest::newRow("nested groups") << "((1+2)*(3+4))/7"
                                       << "3";
        QTest::newRow("blanks ignored") << " 2 + 2 "
                                        << "4";
        // The "+" is no sign here: the operand between "*" and "+" is empty, so this is 2*0+3.
        QTest::newRow("empty operand is 0") << "2*+3"
                                            << "3";
        QTest::newRow("trailing operator") << "5-"
                                           << "5";
        QTest::newRow("sum with trailing operator") << "2+3-"
                                                    << "5";
        // 1/3 is cut to 0.333333333333333 before it is multiplied, so the product falls short of
        // 1.
        QTest::newRow("rounded to 15 digits") << "1/3*3"
                                              << "0.999999999999999";
        // Reading stops at the first letter, which leaves 12+1.
        QTest::newRow("letters end a number") << "12abc+1"
                                              << "13";
        QTest::newRow("no digits is 0") << "abc+1"
                                        << "1";
        QTest::newRow("exponent") << "1e3+1"
                                  << "1001";
        QTest::newRow("d as exponent") << "2d2"
                                       << "200";
        // The group gives 1e-20. Its minus belongs to the exponent and must not be read as a
        // subtraction when the value goes into the product.
        QTest::newRow("tiny carried value reads back") << "(1/100000000000000000000)*2"
                                                       << "2e-20";
        QTest::newRow("huge carried value reads back") << "(1e20*10)/1e20"
                                                       << "10";
        QTest::newRow("lone number") << "5"
                                     << "5";
        QTest::newRow("lone negative number") << "-5"
                                              << "-5";
        // The second minus is the sign of the 2 behind it, so this is 2-(-2).
        QTest::newRow("double sign") << "2--2"
                                     << "4";
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("empty group") << "()"
                                     << "";
        QTest::newRow("unpaired open") << "(1+2"
                                       << "";
        // There is one parenthesis of each kind, so counting them is not enough; the order matters
        // too.
        QTest::newRow("parentheses out of order") << ")1("
                                                  << "";
        QTest::newRow("division by zero") << "1/0"
                                          << "Error";
        QTest::newRow("negative infinity") << "-1/0"
                                           << "Error";
        QTest::newRow("zero by zero") << "0/0"
                                      << "Error";
        QTest::newRow("overflowing number") << "1e999"
                                            << "Error";
        QTest::newRow("unknown operator") << "7%2"
                                          << "Error";
        QTest::newRow("unknown operator in group") << "(7%2)+1"
                                                   << "Error";
        // Both operands are empty and count as 0.
        QTest::newRow("only an operator") << "+"
                                          << "0";
    }

    void evaluates() {
        QFETCH(QString, expression);
        QFETCH(QString, value);
        QCOMPARE(Calculator::EvaluateExpression(expression), value);
    }

    // Goes from "=" on the workspace to the result box, whose field shows the value but cannot be
    // edited. Copying puts the same text on the clipboard, and the launcher is closed afterwards.
    void resultBoxShowsAndCopiesTheValue() {
        Workspace ws;
        frmMain &m = ws.main();
        QString shown, prompt;
        // Starts as true so that the check below fails if the result box never appeared.
        bool editable = true;
        // The handler must be in place before the launch, which opens the modal box. It stores
        // what it sees in the locals, and these are compared after the box has closed.
        onNextModal([&](QWidget *w) {
            auto *form = qobject_cast<frmInput *>(w);
            QVERIFY(form);
            shown = form->txtInput->text();
            prompt = form->lblCaption->text();
            editable = form->txtInput->isEnabled();
            QCOMPARE(form->cmdCancel->text(), QString("&Copy"));
            QVERIFY(form->txtInput->font().bold());
            QTest::keyClick(form, Qt::Key_C);
        });
        QTest::keyClick(&m, Qt::Key_Equal);
        QVERIFY(m.LauncherOpen());
        // Replaces the "=" that opened the box by the whole expression, its own "=" included.
        m.cboSearch->setEditText("=10/4");
        m.LaunchFromLauncher(); // Enter in the box
        // The box shows the decimal point of the user's locale, unlike EvaluateExpression, which
        // gives "2.5".
        const QString expected = QString("2") + QLocale().decimalPoint() + "5";
        QCOMPARE(shown, expected);
        QCOMPARE(prompt, QString("Result:"));
        QVERIFY(!editable);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        QVERIFY(!m.LauncherOpen());
    }

    // A failed calculation still opens the result box, with "Error" in place of a value.
    void errorIsShownAsSuch() {
        Workspace ws;
        QString shown;
        onNextModal([&](QWidget *w) {
            auto *form = qobject_cast<frmInput *>(w);
            QVERIFY(form);
            shown = form->txtInput->text();
            form->cmdOK_Click();
        });
        // Called without the launcher, the method takes the bare expression with no leading "=".
        ws.main().ShowCalculatorResult("1/0");
        QCOMPARE(shown, QString("Error"));
    }
};

TAVENDREL_TEST_MAIN(TestLauncherCalculator)
#include "test_launcher_calculator.moc"
