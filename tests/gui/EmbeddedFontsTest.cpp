// Installing the embedded fonts for the process, and the seam that makes an install fail.
#include "gui/EmbeddedFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTest>
#include <QtEndian>

Q_DECLARE_METATYPE(glutwacht::EmbeddedFont)

namespace glutwacht {

class EmbeddedFontsTest : public QObject {
  Q_OBJECT

 private slots:
  void fonts_data() {
    QTest::addColumn<EmbeddedFont>("font");
    QTest::addColumn<QString>("resource");
    QTest::newRow("display") << EmbeddedFont::Display << QStringLiteral(":/fonts/display.ttf");
    QTest::newRow("footer") << EmbeddedFont::Footer << QStringLiteral(":/fonts/footer.ttf");
  }

  void installsUnderTheFamilyNameTheWindowUses_data() { fonts_data(); }
  void installsUnderTheFamilyNameTheWindowUses() {
    QFETCH(EmbeddedFont, font);
    const std::int32_t handle = installEmbeddedFont(font);
    QVERIFY(handle > 0);
    // The font may name its typographic family too ("EB Garamond"); the window asks for its own.
    QVERIFY(QFontDatabase::applicationFontFamilies(handle - 1).contains(embeddedFontFamily(font)));
    QVERIFY(QFontDatabase::families().contains(embeddedFontFamily(font)));
  }

  // Windows installs only TrueType outlines from memory the way the window needs.
  void isTrueTypeWithGlyphOutlines_data() { fonts_data(); }
  void isTrueTypeWithGlyphOutlines() {
    QFETCH(QString, resource);
    QFile file(resource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.size() > 12);
    QCOMPARE(qFromBigEndian<quint32>(data.constData()), quint32{0x00010000});
    const int tables = qFromBigEndian<quint16>(data.constData() + 4);
    QStringList tags;
    for (int i = 0; i < tables; ++i) tags << QString::fromLatin1(data.mid(12 + 16 * i, 4));
    QVERIFY(tags.contains(QStringLiteral("glyf")));
    QVERIFY(!tags.contains(QStringLiteral("CFF ")));
  }

  void forcedResultIsReturnedOnceForThatFontOnly_data() {
    QTest::addColumn<EmbeddedFont>("forced");
    QTest::addColumn<EmbeddedFont>("other");
    QTest::addColumn<int>("handle");
    QTest::newRow("display fails") << EmbeddedFont::Display << EmbeddedFont::Footer << 0;
    QTest::newRow("footer fails") << EmbeddedFont::Footer << EmbeddedFont::Display << 0;
    QTest::newRow("display negative") << EmbeddedFont::Display << EmbeddedFont::Footer << -5;
  }

  void forcedResultIsReturnedOnceForThatFontOnly() {
    QFETCH(EmbeddedFont, forced);
    QFETCH(EmbeddedFont, other);
    QFETCH(int, handle);
    forceNextFontInstall(forced, handle);
    QVERIFY(installEmbeddedFont(other) > 0);
    QCOMPARE(installEmbeddedFont(forced), handle);
    QVERIFY(installEmbeddedFont(forced) > 0);
  }
};

}  // namespace glutwacht

QTEST_MAIN(glutwacht::EmbeddedFontsTest)
#include "EmbeddedFontsTest.moc"
