#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The user takes the window's first font away, so the window falls back to its second.
const QByteArray RejectLiberationSans = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  %1
  <selectfont><rejectfont><pattern>
    <patelt name="family"><string>Liberation Sans</string></patelt>
  </pattern></rejectfont></selectfont>
</fontconfig>
)";

} // namespace

// The program loads fontconfig's configuration itself, before Qt would: what a user set
// must still decide the fonts, and where it cannot load, fontconfig's own way must.
class TestFontConfig : public QObject
{
    Q_OBJECT
private slots:
    void usersRulesApply_data();
    void usersRulesApply();
};

void TestFontConfig::usersRulesApply_data()
{
    QTest::addColumn<QString>("file");    // written below the private home
    QTest::addColumn<QByteArray>("text"); // %1: what goes before the rule
    QTest::addColumn<bool>("ownFile");    // FONTCONFIG_FILE names it
    QTest::addColumn<QString>("printed");

    const QByteArray systemsToo = "<include>/etc/fonts/fonts.conf</include>";
    QTest::newRow("no rule of the user's") << QString() << QByteArray() << false
                                           << u"loaded=1 family=Liberation Sans"_s;
    QTest::newRow("rule in ~/.config/fontconfig/fonts.conf")
        << u".config/fontconfig/fonts.conf"_s << QByteArray(RejectLiberationSans).replace("%1", "") << false
        << u"loaded=1 family=DejaVu Sans"_s;
    QTest::newRow("rule in ~/.config/fontconfig/conf.d")
        << u".config/fontconfig/conf.d/90-reject.conf"_s << QByteArray(RejectLiberationSans).replace("%1", "")
        << false << u"loaded=1 family=DejaVu Sans"_s;
    QTest::newRow("rule in FONTCONFIG_FILE") << u"own.conf"_s
                                             << QByteArray(RejectLiberationSans).replace("%1", systemsToo) << true
                                             << u"loaded=1 family=DejaVu Sans"_s;
    // fontconfig's own fallback: the system's font folders, and the user's rules on top.
    QTest::newRow("FONTCONFIG_FILE that is missing: fontconfig's fallback")
        << u"missing.conf"_s << QByteArray() << true << u"loaded=0 family=Liberation Sans"_s;
    QTest::newRow("no cache folder: fontconfig's default ones")
        << u"own.conf"_s << "<fontconfig><dir>/usr/share/fonts</dir></fontconfig>"_ba << true
        << u"loaded=0 family=Liberation Sans"_s;
}

void TestFontConfig::usersRulesApply()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, text);
    QFETCH(bool, ownFile);
    QFETCH(QString, printed);

    const QTemporaryDir home;
    QVERIFY(home.isValid());
    if (!text.isEmpty()) {
        QVERIFY(QDir(home.path()).mkpath(QFileInfo(file).path()));
        QFile conf(home.filePath(file));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(text);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "FONTCONFIG_FILE",
                             "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    if (ownFile)
        environment.insert(u"FONTCONFIG_FILE"_s, home.filePath(file));

    QProcess choice;
    choice.setProcessEnvironment(environment);
    choice.start(QStringLiteral(FONT_CHOICE), {});
    QVERIFY(choice.waitForFinished(60000));
    QCOMPARE(choice.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(choice.readAllStandardOutput()).trimmed(), printed);
}

QTEST_GUILESS_MAIN(TestFontConfig)
#include "tst_fontconfig.moc"
