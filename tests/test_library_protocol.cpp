// The library's requests and the reading of its replies, as plain values: escaping, form
// bodies, list records, add replies, shortcut lists, update words and the server setting.
#include "support/TestMain.h"

#include "core/Version.h"
#include "library/LibraryProtocol.h"
#include "persistence/format/SettingsFile.h"

using namespace LibraryProtocol;

namespace {

// The twelve fields stand in the order the reader takes them: id, feed flag, note flag, name,
// address, description, back colour, fore colour, note, height, width, shortcuts. The numbers
// argument fills only the back colour, so a row can spoil one number and leave the rest of the
// record good.
QString record(const QString &id, const QString &name, const QString &numbers = "0",
               const QString &shortcuts = QString()) {
    const QStringList fields = {id,      "0",   "1",    name,   "",     "Description of " + name,
                                numbers, "255", "Note", "1650", "2805", shortcuts};
    // The separator also stands before the first field, so splitting a record gives an empty piece
    // ahead of the id.
    return "@$$@" + fields.join("@$$@") + "[ENDLINE]";
}

// Row i gets id 1000 + i, so records(2) holds ids 1000 and 1001, named "Row 0" and "Row 1".
QString records(int n) {
    QString out;
    for (int i = 0; i < n; ++i)
        out += record(QString::number(1000 + i), "Row " + QString::number(i));
    return out;
}

} // namespace

// Slots whose name ends in _data fill a table, and the slot of the same name then runs once for
// each row, fetching the columns by name. A column added to one must be fetched in the other. The
// replies are literal strings, so no server is needed.
class TestLibraryProtocol : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the ampersand and the percent sign become words here. Plus, equals and accented letters
    // pass through unchanged and are left to the percent encoding of the form body.
    void escaping() {
        QCOMPARE(escapeText("Tools & Tips 100%"), QString("Tools @@AND@@ Tips 100@@PER@@"));
        QCOMPARE(escapeText("a+b = c é"), QString("a+b = c é"));
    }

    void bodiesEncodeEveryValue() {
        // The search text is percent-encoded as it stands: the ampersand becomes %26 and not the
        // @@AND@@ word that a submitted name gets.
        QCOMPARE(listBody("News & Tech=1 %", 7),
                 QByteArray("version=v3.7.00&tags=News%20%26%20Tech%3D1%20%25&to=7"));
        // Unencoded, the ampersand would end the id at 10 and start another form field called 2.
        QCOMPARE(voteBody("10&2"), QByteArray("version=v3.7.00&id=10%262"));
        QCOMPARE(deleteBody("My: box", "ab=cd"),
                 QByteArray("version=v3.7.00&name=My%3A%20box&deleteString=ab%3Dcd"));
        LibrarySubmission s;
        s.IsNote = true;
        // The comma does not survive: "news, tech" is sent as news%20tech.
        s.Tags = "news, tech";
        // The name is changed twice: & first becomes @@AND@@, then each @ becomes %40, which gives
        // %40%40AND%40%40 in the body. The order matters, as encoding first would turn & into %26
        // and leave nothing to replace but its percent sign.
        s.Name = "Tools & Tips 100%";
        s.Description = "d";
        s.BackColor = 16777215;
        s.ForeColor = -1;
        s.Note = "é";
        s.H = 1650;
        s.W = 2805;
        s.Shortcuts = "###x";
        QCOMPARE(
            addBody(s),
            QByteArray("version=v3.7.00&isRSS=0&isNOTE=1&tags=news%20tech&name=Tools%20%40%"
                       "40AND%40%40%20Tips%20100%40%40PER%40%40&URL=&des=d&backcolor="
                       "16777215&forecolor=-1&note=%C3%A9&H=1650&W=2805&shortcuts=%23%23%23x"));
        s.IsRSS = true; // a feed sends no shortcuts
        QVERIFY(addBody(s).endsWith("&shortcuts="));
    }

    // An entry is twelve fields, each with ### in front and nothing after the last. A true flag is
    // written as -1 and a false one as 0, and unused parameters and tags hold the word NONE.
    void shortcutEntryEndsWithNoneFields() {
        LibraryShortcut e;
        e.Caption = "Files";
        e.Left = 120;
        e.Top = 37.5f;
        e.Color = -1;
        e.Confirm = true;
        e.FontSize = 8;
        e.Type = 2;
        e.Path = "@/bin/ls";
        e.Parameters = "NONE";
        e.Tags = "NONE";
        QCOMPARE(shortcutEntry(e),
                 QString("###Files###120###37.5###-1###0###-1###0###8###2###@/bin/"
                         "ls###NONE###NONE"));
        // Entries join with no mark of their own, so the reader can find the second one only by
        // counting twelve fields. The checks on the second entry would fail if that count slipped
        // by one. The limit of 10 is not reached here.
        const QList<LibraryShortcut> back =
            readShortcutList(shortcutEntry(e) + shortcutEntry(e), 10);
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[1].Top, 37.5f);
        QVERIFY(back[1].Confirm && !back[1].Command);
    }

    // The rows and failed columns are independent, because a reply that goes bad part way keeps
    // the rows read before that point. An empty boxTitle means that no box is expected.
    void listReplies_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QString>("boxTitle");
        // The text after "message:" loses its last character, here the full stop. With nothing
        // after the colon there is no text to show, and the next row expects a failure without a
        // box.
        QTest::newRow("message") << "message:Server busy." << 0 << false << "Server busy"
                                 << "Tavendrel";
        QTest::newRow("message alone") << "message:" << 0 << true << ""
                                       << "";
        // The error mark wins over a good record in front of it: no row is kept, and the whole
        // reply, record included, becomes the box text.
        QTest::newRow("error anywhere")
            << record("1", "a") + "##%##x" << 0 << false << record("1", "a") + "##%##x"
            << "Error";
        // A reply of nothing but white space is an empty list, not a failure.
        QTest::newRow("blank") << "  \r\n"
                               << 0 << false << ""
                               << "";
        QTest::newRow("two") << records(2) << 2 << false << ""
                             << "";
        // "[ENDLINE]" is nine characters long, so chopping nine leaves the second record whole but
        // unclosed. It is dropped without counting as a failure.
        QTest::newRow("last unclosed") << records(2).chopped(9) << 1 << false << ""
                                       << "";
        QTest::newRow("endline first") << "[ENDLINE]" + records(1) << 1 << false << ""
                                       << "";
        QTest::newRow("seven") << records(7) << 7 << false << ""
                               << "";
        // Seven rows are the most a reply may give. The eighth record marks the reply as failed,
        // but the first seven stay.
        QTest::newRow("eight") << records(8) << 7 << true << ""
                               << "";
        // The second record has eleven fields, one short of twelve, as its shortcuts are missing.
        // The row before it is kept.
        QTest::newRow("short record")
            << records(1) + "@$$@1@$$@0@$$@0@$$@n@$$@@$$@d@$$@0@$$@0@$$@@$$@1@$$@1[ENDLINE]" << 1
            << true << ""
            << "";
        QTest::newRow("bad colour") << record("1", "a", "12x") << 0 << true << ""
                                    << "";
        // 4294967296 is 2 to the power 32, one more than 32 bits can hold. It must fail and not
        // wrap round to colour 0.
        QTest::newRow("colour out of range") << record("1", "a", "4294967296") << 0 << true << ""
                                             << "";
        QTest::newRow("garbage") << QString("\x01\xff@$$@[ENDLINE]##") << 0 << true << ""
                                 << "";
    }
    void listReplies() {
        QFETCH(QString, reply);
        QFETCH(int, rows);
        QFETCH(bool, failed);
        QFETCH(QString, boxText);
        QFETCH(QString, boxTitle);
        const ListReply r = readListReply(reply);
        QCOMPARE(r.rows.size(), rows);
        QCOMPARE(r.failed, failed);
        // The box texts below are compared even when no box is expected, so such a reply must
        // leave both of them empty.
        QCOMPARE(r.hasBox, !boxTitle.isEmpty());
        QCOMPARE(r.box.text, boxText);
        QCOMPARE(r.box.title, boxTitle);
    }

    void recordFields() {
        // Flags are read from "True" as well as from -1, blanks around a number are ignored, and a
        // thirteenth field is dropped without failing the record.
        const ListReply r = readListReply(
            "@$$@77@$$@True@$$@-1@$$@Name@$$@http://f/@$$@Desc@$$@ 255 @$$@-5@$$@N@$$@1650@$$@"
            "2805@$$@###s@$$@extra[ENDLINE]");
        QCOMPARE(r.rows.size(), 1);
        const LibraryRow &row = r.rows[0];
        QCOMPARE(row.ID, QString("77"));
        QVERIFY(row.IsRSS && row.IsNote);
        QCOMPARE(row.URL, QString("http://f/"));
        QCOMPARE(row.Description, QString("Desc"));
        QCOMPARE(row.BackColor, 255);
        QCOMPARE(row.ForeColor, -5);
        QCOMPARE(row.H, 1650);
        QCOMPARE(row.W, 2805);
        QCOMPARE(row.Shortcuts, QString("###s"));
    }

    void serverTextsAreCut() {
        // The reply is 5005 characters long with its mark, and the text must be cut to exactly the
        // limit.
        const ListReply r = readListReply("##%##" + QString(5000, 'x'));
        QCOMPARE(r.box.text.size(), MaxBoxText);
    }

    void addReplies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("result"); // the delete string, or the box's text start
        QTest::newRow("success") << 200 << "Success!abc" << true << "abc";
        QTest::newRow("success alone") << 200 << "Success!" << true << "";
        // The word may stand later in the reply, but the delete string is always what follows the
        // first eight characters, the length of "Success!". Taking "OK Succe" off this reply
        // leaves "ss!abc".
        QTest::newRow("success later") << 200 << "OK Success!abc" << true << "ss!abc";
        QTest::newRow("refused") << 200 << "##%##Too long" << false << "##%##Too long";
        // A blank reply has nothing to show, so a ready-made text is used. Any other unknown
        // reply, as in the next row, is shown itself.
        QTest::newRow("empty") << 200 << " " << false << "There was an error adding";
        QTest::newRow("other") << 200 << "Maybe" << false << "Maybe";
        // The status is judged before the text, so a 500 fails although the reply says Success.
        // Only the start of the box text is given in this column, because failures are compared by
        // their beginning.
        QTest::newRow("status") << 500 << "Success!x" << false << "Connection Error\r\n\r\nError: ";
    }
    void addReplies() {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(bool, success);
        QFETCH(QString, result);
        const AddReply r = readAddReply(status, "Internal Server Error", reply);
        QCOMPARE(r.success, success);
        if (success)
            QCOMPARE(r.deleteString, result);
        else
            QVERIFY2(r.box.text.startsWith(result), qPrintable(r.box.text));
    }

    // Reading ends at the first bad entry and keeps those before it. Each list therefore starts
    // with a good entry, which must survive whatever comes after it.
    void hostileShortcutLists_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("count");
        // The left position is written with a comma, as some locales print it, and must still be
        // read as 1.5.
        const QString good = "###a###1,5###2.5###-1###0###0###0###8###2###/x###NONE###NONE";
        QTest::newRow("comma mark") << good << 1;
        // A good entry follows the bad one, yet the count stays 1: the reader stops there and does
        // not skip ahead to look for the next entry.
        QTest::newRow("nan ends")
            << good + "###b###nan###0###-1###0###0###0###8###2###/x###NONE###NONE" + good << 1;
        // A float ends near 3.4e38, so 1e39 is too large. The 39 nines of the next row are just as
        // large but written out in digits.
        QTest::newRow("huge ends")
            << good + "###b###1e39###0###-1###0###0###0###8###2###/x###NONE###NONE" << 1;
        QTest::newRow("overflow ends")
            << good + "###b###" + QString(39, '9') + "###0###-1###0###0###0###8###2###/x###N###N"
            << 1;
        QTest::newRow("cut short") << good + "###b###1###2" << 1;
        QTest::newRow("font as text ends")
            << good + "###b###1###2###-1###0###0###0###big###2###/x###NONE###NONE" << 1;
        QString many;
        for (int i = 0; i < 10000; ++i)
            many += good;
        // The count is the limit handed to the reader below, not the length of the list.
        QTest::newRow("ten thousand") << many << 200;
    }
    void hostileShortcutLists() {
        QFETCH(QString, list);
        QFETCH(int, count);
        const QList<LibraryShortcut> s = readShortcutList(list, 200);
        QCOMPARE(s.size(), count);
        QCOMPARE(s[0].Left, 1.5f);
    }

    // Replies are matched whole and by case: "Need Update" and "beta " with its trailing blank are
    // both no known word. A "message:" without text is a failure, which is kept apart from an
    // unknown word.
    void updateWords_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("word");
        QTest::newRow("need") << "need update" << int(UpdateWord::NeedUpdate);
        QTest::newRow("need capitals") << "Need Update" << int(UpdateWord::None);
        QTest::newRow("message") << "message:Hi." << int(UpdateWord::Message);
        QTest::newRow("message alone") << "message:" << int(UpdateWord::Failed);
        QTest::newRow("cancel") << "cancelupdate" << int(UpdateWord::Cancel);
        QTest::newRow("good") << "we're good" << int(UpdateWord::Good);
        QTest::newRow("beta") << "beta" << int(UpdateWord::Beta);
        QTest::newRow("beta blank") << "beta " << int(UpdateWord::None);
    }
    void updateWords() {
        QFETCH(QString, reply);
        QFETCH(int, word);
        QCOMPARE(int(readUpdateReply(reply)), word);
    }

    // The whole address is compared, so the order of the keys counts. The beta key is present only
    // when asked for, and the three numbers are joined with dots, so 6, 8 and 12 give OS=6.8.12.
    void updateAddressKeyOrder() {
        QCOMPARE(updateAddress("http://h/", true, 6, 8, 12),
                 QString("http://h/tavendrelupdatepost.php?version=v3.7.00&beta=1&OS=6.8.12"));
        QCOMPARE(updateAddress("http://h/", false, 5, 15, 0),
                 QString("http://h/tavendrelupdatepost.php?version=v3.7.00&OS=5.15.0"));
    }

    void serverSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("base");
        QTest::newRow("default") << SettingsValues::DefaultWebServer
                                 << "https://www.tavendrel.example/";
        QTest::newRow("bare host") << "example.org"
                                   << "http://example.org/";
        QTest::newRow("port") << "http://127.0.0.1:8642"
                              << "http://127.0.0.1:8642/";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("ftp") << "ftp://example.org/"
                             << "";
        QTest::newRow("file") << "file:///etc/"
                              << "";
        QTest::newRow("user") << "http://me:pw@example.org/"
                              << "";
    }
    void serverSetting() {
        QFETCH(QString, setting);
        QFETCH(QString, base);
        QCOMPARE(Version::WebServerBase(setting), base);
    }

    void serverSettingWrittenOnlyWhenChanged() {
        SettingsFileOutput out;
        QVERIFY(!SettingsFile::lines(out).contains("[WebServer]"));
        out.Values.WebServer = "http://127.0.0.1:8642/";
        const QStringList lines = SettingsFile::lines(out);
        // A setting takes two lines, its heading and then its value. So two lines up is the
        // heading of the setting before, and one line down is this setting's own value.
        const qsizetype at = lines.indexOf("[WebServer]");
        QVERIFY(at > 0);
        QCOMPARE(lines[at - 2], QString("[CheckForBetaVersions]"));
        QCOMPARE(lines[at + 1], QString("http://127.0.0.1:8642/"));
        // Reading starts from default values, so the changed address can only have come from the
        // written file.
        const SettingsFileContent back =
            SettingsFile::read(SettingsFile::write(out), SettingsValues{});
        QCOMPARE(back.Values.WebServer, QString("http://127.0.0.1:8642/"));
    }
};

TAVENDREL_TEST_MAIN(TestLibraryProtocol)
#include "test_library_protocol.moc"
