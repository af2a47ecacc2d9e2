#include "planners.h"
#include "platform/desktop/desktopcalls.h"
#include "platform/desktop/doevents.h"
#include "privatebus.h"
#include "program.h"
#include "shell/aboutform.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingReply>
#include <QThread>
#include <QUrl>

#include <csignal>

using namespace Qt::StringLiterals;

// What the desktop asks of the program over a real bus: as a menu and a file manager do.
class ActivationTest : public QObject
{
    Q_OBJECT

    const QDBusConnection m_desktop;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<DesktopCalls> m_calls;

    QDBusPendingCall Call(const QString& method, QVariantList arguments) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(DesktopCalls::Name(), QStringLiteral("/org/orrelin/Orrelin"),
                                                           QStringLiteral("org.freedesktop.Application"), method);
        call.setArguments(arguments << QVariantMap{{QStringLiteral("desktop-startup-id"), QStringLiteral("token")}});
        return m_desktop.asyncCall(call);
    }

    // The caller is answered before the planner is opened, and long before a person has answered its question.
    void CallAndWait(const QString& method, const QVariantList& arguments) const
    {
        const QDBusPendingCall call = Call(method, arguments);
        QVERIFY(QTest::qWaitFor([&] { return call.isFinished(); }, support::longestWait));
        QVERIFY2(!call.isError(), qPrintable(call.error().message()));
    }
    void Open(const QStringList& uris) const { CallAndWait(QStringLiteral("Open"), {uris}); }
    void Activate() const { CallAndWait(QStringLiteral("Activate"), {}); }

    QString Address(const QString& name) const
    {
        return QString::fromLatin1(QUrl::fromLocalFile(m_program->folders.Path(name)).toEncoded());
    }

    bool Shows(const QString& name) const
    {
        return m_program->form->windowTitle().endsWith(m_program->folders.Path(name).toLower());
    }

    // A planner whose note of the 17th is its own name.
    void Make(const QString& name) const
    {
        Database planner = MakePlanner(m_program->folders.Path(name));
        Recordset notes = schema::OpenNotes(planner);
        Write(notes, QStringLiteral("1999/3/17"), "{\\rtf1 " + name.toLatin1() + "}");
    }

    QString Owner() const { return m_desktop.interface()->serviceOwner(DesktopCalls::Name()); }

    void Listen()
    {
        m_calls = std::make_unique<DesktopCalls>();
        connect(m_calls.get(), &DesktopCalls::Called, m_program->form.get(), &Mainform::AnswerDesktop);
        m_calls->Listen();
    }

public:
    explicit ActivationTest(const QString& address)
        : m_desktop(QDBusConnection::connectToBus(address, QStringLiteral("desktop")))
    {
    }

private Q_SLOTS:
    void init()
    {
        m_program = Program::Started();
        Listen();
        QTRY_COMPARE(Owner(), QDBusConnection::sessionBus().baseService());
    }
    void cleanup()
    {
        m_calls.reset();
        m_program.reset();
    }

    void AChosenPlannerIsOpenedAsFromTheRecentList()
    {
        m_program->New(QStringLiteral("first.mdb"));
        m_program->Type(20, QStringLiteral("not saved yet"));
        Make(QStringLiteral("Year & #1.MDB"));
        Make(QStringLiteral("year & #1.mdb")); // not the one that was chosen
        Program::AnswerOpenAs(true);
        Open({Address(QStringLiteral("Year & #1.MDB"))});
        QTRY_VERIFY(Shows(QStringLiteral("Year & #1.MDB")));
        QCOMPARE(m_program->Box(18).Text(), QStringLiteral("Year & #1.MDB"));
        QVERIFY(g_bDBShared);
        QCOMPARE(g_sDBTitle, QStringLiteral("year & #1.mdb"));
        QVERIFY(m_program->Entry("mnuMRU(0)").isVisible());
        QVERIFY(m_program->Stored(QStringLiteral("first.mdb"), QStringLiteral("1999/3/19")).contains("not saved yet"));
    }

    void WhatCannotBeOpenedIsToldOf_data()
    {
        QTest::addColumn<QString>("uri"); // a name without a scheme is a file of this test
        QTest::addColumn<bool>("asksHow");
        QTest::addColumn<QString>("told");
        QTest::newRow("an address of the network") << "sftp://desk/notes.mdb" << false << "sftp://desk/notes.mdb";
        QTest::newRow("a file of another machine") << "file://desk3/notes.mdb" << false << "file://desk3/notes.mdb";
        QTest::newRow("a password in it")
            << u"sftp://ann:secret@desk/n.mdb"_s << false << u"elsewhere:\n\nsftp://ann@desk/"_s;
        QTest::newRow("no address") << "%%%" << false << "elsewhere";
        QTest::newRow("no such file") << "gone.mdb" << true << "gone.mdb";
        QTest::newRow("no planner") << "letter.mdb" << true << "letter.mdb";
        QTest::newRow("a folder") << "folder.mdb" << true << "folder.mdb";
    }

    void WhatCannotBeOpenedIsToldOf()
    {
        QFETCH(QString, uri);
        QFETCH(bool, asksHow);
        QFETCH(QString, told);
        SetContent(m_program->folders.Path(QStringLiteral("letter.mdb")), "Dear Ann");
        QVERIFY(QDir().mkpath(m_program->folders.Path(QStringLiteral("folder.mdb"))));
        SeenBox seen;
        if (asksHow) Program::AnswerOpenAs(false);
        AnswerNextBox(msgbox::Ok, &seen);
        Open({asksHow ? Address(uri) : uri});
        QTRY_COMPARE(WaitingAnswers(), 0);
        QVERIFY2(seen.Text.contains(told), qPrintable(seen.Text));
        QVERIFY(!HasPlanner());
    }

    void OfSeveralTheFirstIsOpened()
    {
        Make(QStringLiteral("a.mdb"));
        SeenBox seen;
        AnswerNextBox(msgbox::Ok, &seen);
        Program::AnswerOpenAs(false);
        Open({Address(QStringLiteral("a.mdb")), Address(QStringLiteral("b.mdb")), Address(QStringLiteral("c.mdb"))});
        QTRY_VERIFY(Shows(QStringLiteral("a.mdb")));
        QVERIFY2(seen.Text.contains(u'3'), qPrintable(seen.Text));
    }

    // Of two that were chosen meanwhile the later one counts.
    void AnOpenWindowIsNotDisturbed()
    {
        Make(QStringLiteral("a.mdb"));
        Make(QStringLiteral("b.mdb"));
        OnNextModal<AboutForm>([this](AboutForm& about) {
            Open({Address(QStringLiteral("a.mdb"))});
            Open({Address(QStringLiteral("b.mdb"))});
            QTest::qWait(150); // longer than until it is tried once more
            QCOMPARE(QApplication::activeModalWidget(), &about);
            Program::AnswerOpenAs(false);
            about.accept();
        });
        m_program->Trigger("mnuAbout");
        QTRY_VERIFY(Shows(QStringLiteral("b.mdb")));
        QCOMPARE(WaitingAnswers(), 0);
    }

    void ARoutineThatLetsWindowsPaintIsNotDisturbed()
    {
        Make(QStringLiteral("a.mdb"));
        Program::AnswerOpenAs(false);
        const QDBusPendingCall call = Call(QStringLiteral("Open"), {QStringList{Address(QStringLiteral("a.mdb"))}});
        const QDeadlineTimer routine(150);
        while (!call.isFinished() || !routine.hasExpired()) {
            QThread::msleep(5);
            DoEvents();
        }
        QCOMPARE(WaitingAnswers(), 1);
        QTRY_VERIFY(Shows(QStringLiteral("a.mdb")));
    }

    // It has a loop of its own inside the program's.
    void ADragIsNotDisturbed()
    {
        Make(QStringLiteral("a.mdb"));
        Program::AnswerOpenAs(false);
        QEventLoop program, drag;
        QTimer::singleShot(0, this, [&] {
            QTimer::singleShot(150, &drag, &QEventLoop::quit);
            const auto call = Call(QStringLiteral("Open"), {QStringList{Address(QStringLiteral("a.mdb"))}});
            drag.exec();
            QVERIFY(call.isFinished());
            QCOMPARE(WaitingAnswers(), 1);
            program.quit();
        });
        program.exec();
        QTRY_VERIFY(Shows(QStringLiteral("a.mdb")));
    }

    void TheWindowComesToTheFront()
    {
        m_program->form->showMinimized();
        Activate();
        QTRY_VERIFY(m_program->form->isActiveWindow() && !m_program->form->isMinimized());
        QCOMPARE(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray("token"));
        const QDBusPendingCall unknown =
            Call(QStringLiteral("ActivateAction"), {QStringLiteral("dance"), QVariantList()});
        QTRY_VERIFY(unknown.isFinished());
        QCOMPARE(unknown.error().type(), QDBusError::InvalidArgs);
    }

    void TheCallThatStartsItLeavesAWindowMinimisedByTheSettings()
    {
        qputenv("ORRELIN_STARTED_BY_CALL", "1");
        Listen();
        m_program->form->showMinimized();
        Activate();
        QVERIFY(m_program->form->isMinimized());
        Activate();
        QVERIFY(!m_program->form->isMinimized());
    }

    void ASecondCopyIsCalledWhenTheFirstHasEnded()
    {
        QDBusConnection::sessionBus().interface()->unregisterService(DesktopCalls::Name());
        QDBusConnection first = QDBusConnection(m_desktop);
        QVERIFY(first.registerService(DesktopCalls::Name()));
        Listen();
        QTest::qWait(100);
        QCOMPARE(Owner(), first.baseService());
        first.unregisterService(DesktopCalls::Name());
        QTRY_COMPARE(Owner(), QDBusConnection::sessionBus().baseService());
    }

    // The file of the service finds the program, which takes the call that it was started for.
    void TheBusStartsTheProgram()
    {
        QDBusConnection::sessionBus().interface()->unregisterService(DesktopCalls::Name());
        QCOMPARE(Owner(), QString());
        Activate();
        const QString owner = Owner();
        QVERIFY(!owner.isEmpty() && owner != QDBusConnection::sessionBus().baseService());
        QCOMPARE(kill(pid_t(m_desktop.interface()->servicePid(owner).value()), SIGTERM), 0);
        QTRY_COMPARE_WITH_TIMEOUT(Owner(), QString(), support::longestWait);
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString services = home.filePath(QStringLiteral("dbus-1/services"));
    const QString service = u'/' + DesktopCalls::Name() + QStringLiteral(".service");
    if (!QDir().mkpath(services) || !QFile::copy(QStringLiteral(PACKAGING_FOLDER) + service, services + service))
        qFatal("the file of the service is not there");
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromLatin1(name), home.path());
    environment.insert(QStringLiteral("PATH"),
                       QStringLiteral(PROGRAM_FOLDER ":") + environment.value(QStringLiteral("PATH")));
    const PrivateBus bus(environment);
    QApplication application(argc, argv);
    ActivationTest test(bus.Address());
    const int result = QTest::qExec(&test, argc, argv);
    QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
    return result;
}

#include "activationtest.moc"
