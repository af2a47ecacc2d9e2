#include "planners.h"
#include "platform/desktop/desktopcalls.h"
#include "platform/desktop/doevents.h"
#include "privatebus.h"
#include "program.h"
#include "testmain.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QThread>
#include <QUrl>

#include <csignal>

// Calls over a real bus, as a menu and a file manager send them.
class ActivationTest : public QObject
{
    Q_OBJECT

    const QDBusConnection m_desktop;
    const QString m_settings; // of the program started by the bus
    std::unique_ptr<Program> m_program;
    std::unique_ptr<DesktopCalls> m_calls;

    QDBusPendingCall Call(const QString& method, QVariantList arguments) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(DesktopCalls::Name(), u"/org/orrelin/Orrelin"_s,
                                                           u"org.freedesktop.Application"_s, method);
        call.setArguments(arguments << QVariantMap{{u"desktop-startup-id"_s, u"token"_s}});
        return m_desktop.asyncCall(call);
    }

    // The program replies before it opens the planner or asks a question.
    void CallAndWait(const QString& method, const QVariantList& arguments) const
    {
        const QDBusPendingCall call = Call(method, arguments);
        QVERIFY(QTest::qWaitFor([&] { return call.isFinished(); }, support::longestWait));
        QVERIFY2(!call.isError(), qPrintable(call.error().message()));
    }
    void Open(const QStringList& uris) const { CallAndWait(u"Open"_s, {uris}); }
    void Activate() const { CallAndWait(u"Activate"_s, {}); }

    QString Address(const QString& name) const
    {
        return QString::fromLatin1(QUrl::fromLocalFile(m_program->folders.Path(name)).toEncoded());
    }

    bool Shows(const QString& name) const
    {
        return m_program->form->windowTitle().endsWith(m_program->folders.Path(name).toLower());
    }

    // Makes a planner whose note of the 17th is the planner's name.
    void Make(const QString& name) const
    {
        Database planner = MakePlanner(m_program->folders.Path(name));
        Recordset notes = schema::OpenNotes(planner);
        Write(notes, u"1999/3/17"_s, "{\\rtf1 " + name.toLatin1() + "}");
    }

    QString Owner() const { return m_desktop.interface()->serviceOwner(DesktopCalls::Name()); }

    void Listen()
    {
        m_calls = std::make_unique<DesktopCalls>();
        connect(m_calls.get(), &DesktopCalls::Called, m_program->form.get(), &Mainform::AnswerDesktop);
        m_calls->Listen();
    }

public:
    ActivationTest(const QString& address, const QString& home)
        : m_desktop(QDBusConnection::connectToBus(address, u"desktop"_s)), m_settings(home + u"/orrelin/PLANNER.INI"_s)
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
        m_program->New(u"first.mdb"_s);
        m_program->Type(20, u"not saved yet"_s);
        Make(u"Year & #1.MDB"_s);
        Make(u"year & #1.mdb"_s); // not the chosen file
        Program::AnswerOpenAs(true);
        Open({Address(u"Year & #1.MDB"_s)});
        QTRY_VERIFY(Shows(u"Year & #1.MDB"_s));
        QCOMPARE(m_program->Box(18).Text(), u"Year & #1.MDB"_s);
        QVERIFY(g_bDBShared);
        QCOMPARE(g_sDBTitle, u"year & #1.mdb"_s);
        QVERIFY(m_program->Entry("mnuMRU(0)").isVisible());
        QVERIFY(m_program->Stored(u"first.mdb"_s, u"1999/3/19"_s).contains("not saved yet"));
    }

    void WhatCannotBeOpenedIsToldOf()
    {
        // asksHow: the uri is a file of this test, so the program asks how to open it.
        for (const auto& [what, uri, asksHow, told] : Rows<QString, bool, QString>{
                 {"an address of the network", u"sftp://desk/notes.mdb"_s, false, u"sftp://desk/notes.mdb"_s},
                 {"a file of another machine", u"file://desk3/notes.mdb"_s, false, u"file://desk3/notes.mdb"_s},
                 {"a password in it", u"sftp://ann:secret@desk/n.mdb"_s, false, u"elsewhere:\n\nsftp://ann@desk/"_s},
                 {"no address", u"%%%"_s, false, u"elsewhere"_s},
                 {"no such file", u"gone.mdb"_s, true, u"gone.mdb"_s},
                 {"no planner", u"letter.mdb"_s, true, u"letter.mdb"_s},
                 {"a folder", u"folder.mdb"_s, true, u"folder.mdb"_s}}) {
            const InRow row(this, what);
            SetContent(m_program->folders.Path(u"letter.mdb"_s), "Dear Ann");
            QVERIFY(QDir().mkpath(m_program->folders.Path(u"folder.mdb"_s)));
            SeenBox seen;
            if (asksHow) Program::AnswerOpenAs(false);
            AnswerNextBox(msgbox::Ok, &seen);
            Open({asksHow ? Address(uri) : uri});
            QTRY_COMPARE(WaitingAnswers(), 0);
            QVERIFY2(seen.Text.contains(told), qPrintable(seen.Text));
            QVERIFY(!HasPlanner());
        }
    }

    void OfSeveralTheFirstIsOpened()
    {
        Make(u"a.mdb"_s);
        SeenBox seen;
        AnswerNextBox(msgbox::Ok, &seen);
        Program::AnswerOpenAs(false);
        Open({Address(u"a.mdb"_s), Address(u"b.mdb"_s), Address(u"c.mdb"_s)});
        QTRY_VERIFY(Shows(u"a.mdb"_s));
        QVERIFY2(seen.Text.contains(u'3'), qPrintable(seen.Text));
    }

    // Of two planners opened meanwhile, the later one counts.
    void AnOpenWindowIsNotDisturbed()
    {
        Make(u"a.mdb"_s);
        Make(u"b.mdb"_s);
        OnNextModal<QDialog>([this](QDialog& about) {
            Open({Address(u"a.mdb"_s)});
            Open({Address(u"b.mdb"_s)});
            QTest::qWait(150); // longer than the pause before the next try
            QCOMPARE(QApplication::activeModalWidget(), &about);
            m_program->form->activateWindow(); // as some desktops do when the focus moves in it
            QTest::qWait(50);
            QTRY_VERIFY(about.isActiveWindow());
            Program::AnswerOpenAs(false);
            about.accept();
        });
        m_program->Trigger("mnuAbout");
        QTRY_VERIFY(Shows(u"b.mdb"_s));
        QCOMPARE(WaitingAnswers(), 0);
    }

    void ARoutineThatLetsWindowsPaintIsNotDisturbed()
    {
        Make(u"a.mdb"_s);
        Program::AnswerOpenAs(false);
        const QDBusPendingCall call = Call(u"Open"_s, {QStringList{Address(u"a.mdb"_s)}});
        const QDeadlineTimer routine(150);
        while (!call.isFinished() || !routine.hasExpired()) {
            QThread::msleep(5);
            DoEvents();
        }
        QCOMPARE(WaitingAnswers(), 1);
        QTRY_VERIFY(Shows(u"a.mdb"_s));
    }

    // A drag runs its own event loop inside the program's.
    void ADragIsNotDisturbed()
    {
        Make(u"a.mdb"_s);
        Program::AnswerOpenAs(false);
        QEventLoop program, drag;
        QTimer::singleShot(0, this, [&] {
            const QDBusPendingCallWatcher call(Call(u"Open"_s, {QStringList{Address(u"a.mdb"_s)}}));
            connect(&call, &QDBusPendingCallWatcher::finished, &drag,
                    [&] { QTimer::singleShot(150, &drag, &QEventLoop::quit); });
            drag.exec();
            QCOMPARE(WaitingAnswers(), 1);
            program.quit();
        });
        program.exec();
        QTRY_VERIFY(Shows(u"a.mdb"_s));
    }

    void TheWindowComesToTheFront()
    {
        m_program->form->showMinimized();
        Activate();
        QTRY_VERIFY(m_program->form->isActiveWindow() && !m_program->form->isMinimized());
        QCOMPARE(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray("token"));
        const QDBusPendingCall unknown = Call(u"ActivateAction"_s, {u"dance"_s, QVariantList()});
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

    // The service file finds the program. The program handles the call that started it, and a signal ends it cleanly.
    void TheBusStartsTheProgram()
    {
        QDBusConnection::sessionBus().interface()->unregisterService(DesktopCalls::Name());
        QCOMPARE(Owner(), QString());
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            QFile::remove(m_settings);
            Activate();
            const QString owner = Owner();
            QVERIFY(!owner.isEmpty() && owner != QDBusConnection::sessionBus().baseService());
            QCOMPARE(kill(pid_t(m_desktop.interface()->servicePid(owner).value()), signal), 0);
            QTRY_COMPARE_WITH_TIMEOUT(Owner(), QString(), support::longestWait);
            QVERIFY(Content(m_settings).contains("Mainform Dimension")); // it saved its window's place
        }
    }
};

static const Runnable runActivationTest("ActivationTest", [](int argc, char** argv) {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString services = home.filePath(u"dbus-1/services"_s);
    const QString service = u'/' + DesktopCalls::Name() + u".service"_s;
    if (!QDir().mkpath(services) || !QFile::copy(QStringLiteral(PACKAGING_FOLDER) + service, services + service))
        qFatal("the file of the service is not there");
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QString::fromLatin1(name), home.path());
    environment.insert(u"PATH"_s, QStringLiteral(PROGRAM_FOLDER ":") + environment.value(u"PATH"_s));
    const PrivateBus bus(environment);
    QApplication application(argc, argv);
    ActivationTest test(bus.Address(), home.path());
    const int result = QTest::qExec(&test, argc, argv);
    QDBusConnection::disconnectFromBus(u"desktop"_s);
    return result;
});

#include "activationtest.moc"
