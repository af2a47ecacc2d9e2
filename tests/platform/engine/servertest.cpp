// A planner on a server: links, permissions, broken connections, and notifications.
#include "cuttingproxy.h"
#include "enginetesting.h"
#include "files.h"
#include "platform/engine/engineerrors.h"
#include "platform/engine/postgres/postgresconnection.h"
#include "platform/engine/sessionname.h"
#include "testmain.h"
#include "testserver.h"

#include <QScopeGuard>

using namespace engineerrors;

class ServerTest : public QObject
{
    Q_OBJECT

    const QString m_key = u"1999/3/7"_s;
    QTemporaryDir m_folder;
    QString m_path, m_planner;
    int m_count = 0;

    void Link(const QString& uri) const { SetContent(m_path, "Orrelin planner link 1\n" + uri.toUtf8() + '\n'); }
    int Open(QString* text = nullptr) const
    {
        return ErrorOf([&] { DBEngine::OpenDatabase(m_path); }, text);
    }
    static void KeepHistory(Database& database) { database.KeepHistory({u"QMT Table"_s, u"qmtDate"_s, u"qmtText"_s}); }
    QByteArray Past(const Database& database) const
    {
        QByteArrayList texts;
        const auto kept = database.PastTexts(m_key);
        for (const PastText& past : *kept)
            texts += past.text;
        return texts.join(' ');
    }
    void StartEdit(Recordset& days, const QByteArray& text) const
    {
        days.Seek(u"="_s, m_key);
        days.Edit();
        days.SetField(u"qmtText"_s, text);
    }
    // After a failed attempt to connect, the next one comes later.
    static int EditAgain(Recordset& days)
    {
        int error = BrokenConnection;
        const auto isConnected = [&] { return (error = ErrorOf([&] { days.Edit(); })) != BrokenConnection; };
        Q_UNUSED(QTest::qWaitFor(isConnected, TestServer::LongestWait));
        return error;
    }

private Q_SLOTS:
    void init()
    {
        m_path = m_folder.filePath(u"notes%1.mdb"_s.arg(++m_count));
        Database database = DBEngine::CreateDatabase(m_path, {});
        database.Append(DayTable());
        Recordset days = Days(database);
        Write(days, m_key, "old");
        days.Close();
        database.Close();
        m_planner = TestServer::Get().Take(m_path);
        ::setenv("PGPASSWORD", TestServer::Password, 1);
    }

    void OnlyTrueLinksAreFollowed()
    {
        const QByteArray head = "Orrelin planner link 1\n", uri = "postgresql://localhost/office";
        // part: of the message
        const std::tuple<const char*, QByteArray, QString> rows[] = {
            {"password", head + "postgresql://ann:word@localhost/office" + '\n', u"password"_s},
            {"empty password", head + "postgresql://ann:@localhost/office" + '\n', u"password"_s},
            {"password behind", head + uri + "?password=x" + '\n', u"password"_s},
            {"options", head + uri + "?options=-cx%3D1" + '\n', u"'options' may not"_s},
            {"password file", head + uri + "?passfile=/tmp/x" + '\n', u"'passfile' may not"_s},
            {"service", head + uri + "?service=x" + '\n', u"'service' may not"_s},
            {"two hosts", head + "postgresql:///office?host=a%2Cb" + '\n', u"'a,b' is no host"_s},
            {"twice", head + uri + "?host=/tmp" + '\n', u"twice"_s},
            {"no database", head + "postgresql://localhost" + '\n', u"no database"_s},
            {"database as connection", head + "postgresql://localhost/host%3Devil" + '\n', u"no dbname"_s},
            {"planner's name", head + uri + "?planner=a%22b" + '\n', u"no planner"_s},
            {"weak word", head + uri + "?sslmode=maybe" + '\n', u"no sslmode"_s},
            {"other scheme", head + "http://localhost/office" + '\n', u"form postgresql:"_s},
            {"newer", QByteArray("Orrelin planner link 2\n" + uri), u"newer Orrelin"_s},
            {"one line", head, u"two lines"_s},
            {"three lines", head + uri + "\n" + uri, u"two lines"_s},
            {"long", head + uri + QByteArray(3000, '\n'), u"too long"_s},
            {"bytes", head + QByteArray("\0\xff\xfe", 3), u"form postgresql:"_s},
        };
        for (const auto& [name, content, part] : rows) {
            const InRow inRow(this, name);
            SetContent(m_path, content);
            QString text;
            QCOMPARE(Open(&text), NotADatabase);
            QVERIFY2(text.contains(part) && !text.contains("word@"_L1), qPrintable(text));
        }
    }

    void OnlyWhoMayIsLetIn()
    {
        const TestServer& server = TestServer::Get();
        const QByteArray right = TestServer::Password;
        const std::tuple<const char*, QString, QByteArray, int, QString> rows[] = {
            {"right password", server.TcpUri(u"%1"_s), right, 0, u""_s},
            {"wrong password", server.TcpUri(u"%1"_s), "guess", BrokenConnection, u"password authentication failed"_s},
            {"server down", server.TcpUri(u"%1"_s, 1), right, BrokenConnection, u"Connection refused"_s},
            {"no planner", server.TcpUri(u"absent%1"_s), right, NotADatabase, u"no planner of this name"_s},
            {"no encryption", server.TcpUri(u"%1&sslmode=require"_s), right, BrokenConnection, u"SSL"_s},
        };
        for (const auto& [name, uri, password, error, part] : rows) {
            const InRow inRow(this, name);
            ::setenv("PGPASSWORD", password, 1);
            Link(uri.arg(m_planner));
            QString text;
            QCOMPARE(Open(&text), error);
            QVERIFY2(text.contains(part), qPrintable(text));
        }
    }

    void AnOrdinaryRoleWorksAsTheOwnerDoes()
    {
        for (const char* sql : {"CREATE ROLE bob LOGIN", "GRANT USAGE ON SCHEMA orrelin_%1 TO bob",
                                "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA orrelin_%1 TO bob"})
            TestServer::Get().Ask(QString::fromLatin1(sql).replace("%1"_L1, m_planner));
        OtherProgram owner;
        QCOMPARE(owner.Open(m_path, false), u"0"_s);
        Link(TestServer::Get().Uri(m_planner).replace("ann@"_L1, "bob@"_L1));
        Database database = DBEngine::OpenDatabase(m_path);
        Recordset days = Days(database);
        Write(days, u"bob"_s, "his");
        owner.Do({u"seek"_s, m_key});
        QCOMPARE(owner.Do({u"edit"_s}), u"0"_s);
        QString text;
        days.Seek(u"="_s, m_key);
        QCOMPARE(ErrorOf([&] { days.Edit(); }, &text), RecordLocked);
        QVERIFY2(text.contains("' on machine '"_L1), qPrintable(text)); // another user sees the owner's name
        TestServer::Get().Cut();
        ErrorOf([&] { days.MoveFirst(); });
        days.Seek(u"="_s, m_key);
        days.Edit();
        QCOMPARE(ErrorOf([&] { database.Append({u"New"_s, {{u"a"_s, dbMemo}}, {}}); }), ReadOnlyFile);
    }

    void WhatIsReplacedIsKept()
    {
        Database database = DBEngine::OpenDatabase(m_path);
        QVERIFY(!database.PastTexts(m_key));
        KeepHistory(database);
        OtherProgram other; // writes like a program that knows no history
        other.Open(m_path, false);
        for (int text = 1; text <= 12; ++text)
            QCOMPARE(other.Do({u"write"_s, m_key, QString::number(text)}), u"0"_s);
        QCOMPARE(Past(database), QByteArray("11 10 9 8 7 6 5 4 3 2"));
        const PastText newest = database.PastTexts(m_key)->front();
        QCOMPARE(newest.by + u'.', OtherProgram::Name());
        QVERIFY(newest.replaced.isValid());
        QVERIFY(qAbs(newest.replaced.secsTo(QDateTime::currentDateTime())) < 1800); // in local time
        QCOMPARE(database.PastTexts(u"other"_s)->size(), std::size_t(0));
        QCOMPARE(database.TableNames(), QStringList(u"QMT Table"_s));
        const QString file = m_path + u".saved.mdb"_s;
        database.SaveToFile(file);
        QCOMPARE(DBEngine::OpenDatabase(file).TableNames(), QStringList(u"QMT Table"_s));
    }

    void OnlyWhatDiffersAndStaysIsKept()
    {
        Database database = DBEngine::OpenDatabase(m_path);
        KeepHistory(database);
        KeepHistory(database);
        Recordset days = Days(database);
        Write(days, m_key, "old");
        QCOMPARE(Past(database), QByteArray());
        {
            const WriteTransaction givenUp(database);
            Write(days, m_key, "lost");
        }
        QCOMPARE(Past(database), QByteArray());
        Write(days, m_key, " "); // as a day is emptied
        days.Seek(u"="_s, m_key);
        days.Delete();
        QCOMPARE(Past(database), QByteArray("old"));
        Write(days, m_key, "again");
        days.Seek(u"="_s, m_key);
        days.Delete();
        QCOMPARE(Past(database), QByteArray("again old"));
        Write(days, m_key, "new");
        TestServer::Get().Ask(u"DROP TABLE orrelin_%1.\"planner history\""_s.arg(m_planner));
        Write(days, m_key, "newer"); // a lost history stops no save
        QCOMPARE(Read(days, m_key), QByteArray("newer"));
    }

    void AHistoryIsBegunByTheOwnerAndReadByAll()
    {
        for (const char* sql : {"CREATE ROLE carl LOGIN", "GRANT USAGE ON SCHEMA orrelin_%1 TO carl",
                                "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA orrelin_%1 TO carl"})
            TestServer::Get().Ask(QString::fromLatin1(sql).replace("%1"_L1, m_planner));
        Database owners = DBEngine::OpenDatabase(m_path);
        Link(TestServer::Get().Uri(m_planner).replace("ann@"_L1, "carl@"_L1));
        Database database = DBEngine::OpenDatabase(m_path);
        KeepHistory(database);
        QVERIFY(!database.PastTexts(m_key));
        KeepHistory(owners);
        Recordset days = Days(database);
        Write(days, m_key, "his");
        QCOMPARE(Past(database), QByteArray("old"));
        const QStringList rights = TestServer::Get().Ask(
            u"SELECT has_table_privilege('carl', 'orrelin_%1.\"planner history\"', 'INSERT, UPDATE, DELETE') "
            "OR has_function_privilege('carl', 'orrelin_%1.\"keep history\"()', 'EXECUTE')"_s.arg(m_planner));
        QCOMPARE(rights, QStringList(u"false"_s));
    }

    void ANewerPlannerIsLeftAlone()
    {
        TestServer::Get().Ask(u"UPDATE orrelin_%1.\"planner format\" SET version = 2 RETURNING 1"_s.arg(m_planner));
        QString text;
        QCOMPARE(Open(&text), NotADatabase);
        QVERIFY2(text.contains("newer Orrelin"_L1), qPrintable(text));
    }

    void WhatTheServerHasAndNoPlannerIsRefused()
    {
        const std::pair<const char*, QString> rows[] = {
            {"type", u"ADD COLUMN extra json"_s},
            {"size", u"ALTER COLUMN \"qmtFontColor\" TYPE bigint"_s},
        };
        for (const auto& [name, change] : rows) {
            const InRow inRow(this, name);
            TestServer::Get().Ask(u"ALTER TABLE orrelin_%1.\"QMT Table\" %2"_s.arg(m_planner, change));
            Database database = DBEngine::OpenDatabase(m_path);
            QCOMPARE(ErrorOf([&] { Days(database); }), NotADatabase);
        }
    }

    void AReplicaIsRefused()
    {
        TestServer& server = TestServer::Get();
        server.Stop();
        server.StartAsReplica();
        const auto asEver = qScopeGuard([&] {
            server.Stop();
            server.Start();
        });
        QString text;
        QCOMPARE(Open(&text), ReadOnlyFile);
        QVERIFY2(text.contains("may only be read"_L1), qPrintable(text));
    }

    void APersonsNameKeepsItsLine()
    {
        QCOMPARE(sessionname::PersonOf(u"Orrelin ann%0Alee@d%E4%B8%AD%1B"_s),
                 u"user 'ann?lee' on machine 'd\u4E2D?'"_s);
    }

    void APoolerIsRefused()
    {
        CuttingProxy proxy(TestServer::Get().Port());
        Link(TestServer::Get().TcpUri(m_planner, proxy.Port()));
        QCOMPARE(Open(), 0);
        proxy.PretendToBeAPooler();
        QString text;
        QCOMPARE(Open(&text), BrokenConnection);
        QVERIFY2(text.contains("pooler"_L1), qPrintable(text));
    }

    void ABrokenConnectionEndsTheEditAndNotTheTyping()
    {
        // meanwhile: written by another user after the break
        const std::tuple<const char*, bool, QByteArray, int> rows[] = {
            {"connection cut", false, "", 0},
            {"server restarted", true, "", 0},
            {"another user first", false, "theirs", DataChanged},
        };
        for (const auto& [name, restart, meanwhile, editAgain] : rows) {
            const InRow inRow(this, name);
            TestServer& server = TestServer::Get();
            Database database = DBEngine::OpenDatabase(m_path);
            Recordset days = Days(database);
            StartEdit(days, "typed");
            if (restart) {
                server.Stop(SIGQUIT); // like a crash
                QCOMPARE(ErrorOf([&] { days.Update(); }), BrokenConnection);
                QCOMPARE(ErrorOf([&] { DBEngine::Idle(DBEngine::dbFreeLocks); }), BrokenConnection);
                server.Start();
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(server.Sessions().size(), 1, TestServer::LongestWait);
                server.Cut();
            }
            OtherProgram other;
            QCOMPARE(other.Open(m_path, false), u"0"_s);
            if (!meanwhile.isEmpty()) QCOMPARE(other.Do({u"write"_s, m_key, QString::fromUtf8(meanwhile)}), u"0"_s);
            // Repeated tries never write without the lock.
            for (int attempt = 0; attempt < 3; ++attempt)
                QCOMPARE(ErrorOf([&] { days.Update(); }), BrokenConnection);
            QCOMPARE(days.Fields(u"qmtText"_s).toByteArray(), QByteArray("typed"));
            QCOMPARE(EditAgain(days), editAgain); // connects, locks and compares
            if (editAgain == 0) {
                other.Do({u"seek"_s, m_key});
                QVERIFY(other.Do({u"edit"_s}).startsWith(QString::number(RecordLocked)));
                days.SetField(u"qmtText"_s, QByteArray("typed"));
                days.Update();
            }
            QCOMPARE(Read(days, m_key), editAgain == 0 ? QByteArray("typed") : meanwhile);
        }
    }

    // A silent server would block the window for ever. A slow one is waited for.
    void AServerThatFallsSilentIsABrokenConnection()
    {
        CuttingProxy proxy(TestServer::Get().Port());
        Link(TestServer::Get().TcpUri(m_planner, proxy.Port()));
        Database database = DBEngine::OpenDatabase(m_path);
        Recordset days = Days(database);
        Write(days, u"long"_s, QByteArray(100000, 'x'));
        proxy.Slow();
        const auto impatiently = [](const std::function<void()>& step, QString* text = nullptr) {
            PostgresConnection::SetPatienceForTests(std::chrono::milliseconds(300));
            const auto asEver = qScopeGuard([] { PostgresConnection::SetPatienceForTests({}); });
            return ErrorOf(step, text);
        };
        // The answer always takes longer than the patience. A stalled proxy breaks one attempt, not all of them.
        QByteArray slow;
        const auto isRead = [&] { return impatiently([&] { slow = Read(days, u"long"_s); }) == 0; };
        QVERIFY(QTest::qWaitFor(isRead, TestServer::LongestWait));
        QCOMPARE(slow.size(), 100000);
        StartEdit(days, "typed");
        const QStringList frozen = TestServer::Get().Freeze();
        QString text;
        const int raised = impatiently([&] { days.Update(); }, &text);
        TestServer::Signal(frozen, SIGCONT);
        QCOMPARE(raised, BrokenConnection);
        QVERIFY2(text.contains("does not answer"_L1), qPrintable(text));
        QCOMPARE(EditAgain(days), 0); // connects and locks again
        days.SetField(u"qmtText"_s, QByteArray("typed"));
        days.Update();
        QCOMPARE(Read(days, m_key), QByteArray("typed"));
    }

    void AGroupThatIsCutIsNotWrittenByHalves()
    {
        Database database = DBEngine::OpenDatabase(m_path);
        Recordset days = Days(database);
        {
            WriteTransaction group(database);
            Write(days, u"a"_s, "first");
            TestServer::Get().Cut();
            QCOMPARE(ErrorOf([&] { Write(days, u"b"_s, "second"); }), BrokenConnection);
            QCOMPARE(ErrorOf([&] { Write(days, u"c"_s, "third"); }), BrokenConnection);
            QCOMPARE(ErrorOf([&] { group.Commit(); }), BrokenConnection);
        }
        for (const char* key : {"a", "b", "c"})
            QCOMPARE(Read(days, QString::fromLatin1(key)), QByteArray("absent"));
        Write(days, u"a"_s, "again");
        QCOMPARE(Read(days, u"a"_s), QByteArray("again"));
    }

    // The server would answer the commit without an error and keep nothing.
    void AGroupThatALookUpSpoilsIsToldOf()
    {
        Database database = DBEngine::OpenDatabase(m_path);
        Recordset days = Days(database);
        TableDef other = DayTable();
        other.Name = u"Other"_s;
        other.Indexes.front().Name = u"otherKey"_s;
        database.Append(other);
        Recordset others = database.OpenTable(other.Name);
        WriteTransaction group(database);
        Write(days, u"1999/3/8"_s, "of the group");
        TestServer::Get().Ask(u"DROP TABLE orrelin_%1.\"Other\""_s.arg(m_planner));
        QVERIFY(ErrorOf([&] { others.MoveFirst(); }) != 0);
        QVERIFY(ErrorOf([&] { Write(days, u"1999/3/9"_s, "of the group"); }) != 0);
        QVERIFY(ErrorOf([&] { group.Commit(); }) != 0);
    }

    void ACommitInDoubtIsCleared()
    {
        const std::tuple<const char*, int, int> rows[] = {
            {"never heard", CuttingProxy::BeforeWord, BrokenConnection},
            {"answer lost", CuttingProxy::AfterAnswer, 0},
        };
        for (const auto& [name, cut, error] : rows) {
            const InRow inRow(this, name);
            CuttingProxy proxy(TestServer::Get().Port());
            Link(TestServer::Get().TcpUri(m_planner, proxy.Port()));
            Database database = DBEngine::OpenDatabase(m_path);
            Recordset days = Days(database);
            StartEdit(days, "typed");
            proxy.CutAt(CuttingProxy::Cut(cut));
            QString text;
            const int raised = ErrorOf([&] { days.Update(); }, &text);
            QVERIFY2(raised == error, qPrintable(QString::number(raised) + text));
            QVERIFY2(!text.contains("not known"_L1), qPrintable(text));
            QCOMPARE(Read(days, m_key), QByteArray(error ? "old" : "typed"));
            proxy.CutAt(CuttingProxy::Cut(cut));
            QCOMPARE(ErrorOf([&] { Write(days, u"new"_s, "row"); }), error);
            QCOMPARE(Read(days, u"new"_s), QByteArray(error ? "absent" : "row"));
        }
    }

    void AnExclusiveOpenIsTakenAgainAfterABreak()
    {
        Database database = DBEngine::OpenDatabase(m_path, true);
        Recordset days = Days(database);
        TestServer::Get().Cut();
        QCOMPARE(ErrorOf([&] { Read(days, m_key); }), BrokenConnection);
        QCOMPARE(Read(days, m_key), QByteArray("old"));
        OtherProgram other;
        QVERIFY(other.Open(m_path, false).startsWith(QString::number(InUse)));
        TestServer::Get().Cut();
        QTRY_COMPARE_WITH_TIMEOUT(other.Open(m_path, true), u"0"_s, TestServer::LongestWait);
        ErrorOf([&] { Read(days, m_key); });
        QCOMPARE(ErrorOf([&] { Read(days, m_key); }), InUse);
        other.Kill();
        QTRY_COMPARE_WITH_TIMEOUT(ErrorOf([&] { Read(days, m_key); }), 0, TestServer::LongestWait);
    }

    void OthersAreTold()
    {
        Database database = DBEngine::OpenDatabase(m_path);
        Recordset days = Days(database);
        QStringList told;
        bool inside = false, calledInside = false;
        database.OnChange([&](const QString& table, const QVariant& key) {
            calledInside = calledInside || inside;
            told += table + u'|' + key.toString();
        });
        OtherProgram other;
        other.Open(m_path, false);
        other.Do({u"write"_s, m_key, u"theirs"_s});
        inside = true;
        QCOMPARE(Read(days, m_key), QByteArray("theirs"));
        DBEngine::Idle(DBEngine::dbFreeLocks);
        Write(days, u"mine"_s, "x");
        inside = false;
        QVERIFY(told.isEmpty());
        const QString change = u"QMT Table|"_s + m_key;
        QTRY_COMPARE_WITH_TIMEOUT(told, QStringList(change), TestServer::LongestWait);
        other.Do({u"write"_s, m_key, u"more"_s}); // arrives without a call of the engine
        QTRY_COMPARE_WITH_TIMEOUT(told, QStringList({change, change}), TestServer::LongestWait);
        TestServer::Get().Cut();
        // Notifications during the break were lost.
        QTRY_VERIFY_WITH_TIMEOUT(ErrorOf([] { DBEngine::Idle(DBEngine::dbFreeLocks); }) == 0 && told.size() == 3,
                                 TestServer::LongestWait);
        QCOMPARE(told[2], u"|"_s);
        other.Open(m_path, false);
        database.OnChange(nullptr);
        other.Do({u"write"_s, m_key, u"nobody listens"_s});
        QTest::qWait(50);
        QCOMPARE(told.size(), 3);
        QVERIFY(!calledInside);
    }

    void ManyKeysAreReadInOneJourney()
    {
        Database database = DBEngine::OpenDatabase(m_path);
        Recordset days = Days(database);
        Write(days, u"a\"b\\c{,}"_s, "odd");
        days.AddNew();
        days.Update(); // a record without a key
        const QVariantList keys = {m_key, u"a\"b\\c{,}"_s, u"absent"_s};
        {
            const ReadTransaction reading(database);
            reading.Expect(days, keys);
            reading.Expect(Recordset(), keys);
            // The expected rows need no connection any more.
            TestServer::Get().Cut();
            QCOMPARE(Read(days, m_key), QByteArray("old"));
            QCOMPARE(Read(days, keys[1].toString()), QByteArray("odd"));
            QCOMPARE(Read(days, u"absent"_s), QByteArray("absent"));
            QCOMPARE(ErrorOf([&] { Read(days, u"another"_s); }), BrokenConnection);
        }
        QCOMPARE(Read(days, m_key), QByteArray("old"));
        const ReadTransaction reading(database);
        reading.Expect(days, keys);
        Write(days, m_key, "new");
        QCOMPARE(Read(days, m_key), QByteArray("new")); // a write discards the expected rows
    }

    // It makes the server refuse what is prepared. One refusal must spoil neither the read nor later ones.
    void AChangedColumnIsReadOn()
    {
        Database database = DBEngine::OpenDatabase(m_path);
        Recordset days = Days(database);
        const auto expect = [&] {
            const ReadTransaction reading(database);
            reading.Expect(days, {m_key});
            return Read(days, m_key);
        };
        QCOMPARE(expect(), QByteArray("old"));
        QCOMPARE(expect(), QByteArray("old")); // prepared
        TestServer::Get().Ask(
            u"ALTER TABLE orrelin_%1.\"QMT Table\" ALTER \"qmtDate\" TYPE varchar(30)"_s.arg(m_planner));
        QCOMPARE(expect(), QByteArray("old"));
        const ReadTransaction reading(database);
        reading.Expect(days, {m_key});
        TestServer::Get().Cut();
        QCOMPARE(Read(days, m_key), QByteArray("old"));
    }
};

ORRELIN_TEST_WITHOUT_WINDOWS(ServerTest)
#include "servertest.moc"
