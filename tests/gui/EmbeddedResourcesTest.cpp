// The pictures and the manual inside the program have the formats the window and the shell expect.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <QtEndian>

#include <cstdlib>
#include <string>

#include "support/GermanWords.h"

namespace glutwacht {
namespace {

QByteArray readResource(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number of colour components in the frame header of a JPEG file, or -1.
int jpegComponents(const QByteArray& data) {
  for (qsizetype i = 2; i + 9 < data.size();) {
    if (static_cast<quint8>(data[i]) != 0xFF) return -1;
    const auto marker = static_cast<quint8>(data[i + 1]);
    const bool frameHeader =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frameHeader) return static_cast<quint8>(data[i + 9]);
    i += 2 + qFromBigEndian<quint16>(data.constData() + i + 2);
  }
  return -1;
}

// The text of the PDF resource at `path` as pdftotext reads it, with its further `options`;
// a null string when pdftotext is not installed.
QString pdfText(const QString& path, const QStringList& options) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) return {};
  QTemporaryFile pdf;
  if (!pdf.open() || pdf.write(readResource(path)) <= 0 || !pdf.flush()) return QStringLiteral("");
  QProcess process;
  process.start(pdftotext, QStringList(options) << pdf.fileName() << QStringLiteral("-"));
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("");
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The mean difference of the colour channels, 0 to 255, of two pictures' rows [top, bottom).
double meanDifference(const QImage& a, const QImage& b, int top, int bottom) {
  double sum = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum / (3.0 * a.width() * (bottom - top));
}

}  // namespace

class EmbeddedResourcesTest : public QObject {
  Q_OBJECT

 private slots:
  void manualIsTwoPagePdf14_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("German") << QStringLiteral(":/language/MANUAL");
    QTest::newRow("English") << QStringLiteral(":/language/MANUAL_EN");
  }

  void manualIsTwoPagePdf14() {
    QFETCH(QString, path);
    const QByteArray pdf = readResource(path);
    QVERIFY(pdf.startsWith("%PDF-1.4"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    // Page objects only; the page tree is "/Type /Pages".
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    QCOMPARE(QString::fromLatin1(pdf).count(page), 2);
  }

  // As a PDF viewer shows it: the messages' table opens the second page, whole, and the
  // footer speaks the manual's language.
  void manualsSecondPageOpensWithTheMessages_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("footer");
    QTest::newRow("German") << QStringLiteral(":/language/MANUAL") << QStringLiteral("Meldungen")
                            << QStringLiteral("Seite 2 von 2");
    QTest::newRow("English") << QStringLiteral(":/language/MANUAL_EN") << QStringLiteral("Messages")
                             << QStringLiteral("Page 2 of 2");
  }

  void manualsSecondPageOpensWithTheMessages() {
    QFETCH(QString, path);
    QFETCH(QString, heading);
    QFETCH(QString, footer);
    const QString page = pdfText(path, {QStringLiteral("-f"), QStringLiteral("2")});
    if (page.isNull()) QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY2(page.trimmed().startsWith(heading + QLatin1Char('\n')), qPrintable(page.left(200)));
    QVERIFY2(page.contains(footer), qPrintable(page.right(200)));
  }

  void englishManualHasNoGermanLeft() {
    const QString text = pdfText(QStringLiteral(":/language/MANUAL_EN"), {});
    if (text.isNull()) QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY(text.contains(QStringLiteral("Restore original")));
    // The backup folder is named on disk as the game's scripts know it, in any language.
    QCOMPARE(testing::germanLeftIn(text.toStdString()), std::string());
  }

  void logoIsJpegWithThreeComponents_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("German") << QStringLiteral(":/language/LOGO");
    QTest::newRow("English") << QStringLiteral(":/language/LOGO_EN");
  }

  void logoIsJpegWithThreeComponents() {
    QFETCH(QString, path);
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(278, 75));
    QCOMPARE(jpegComponents(readResource(path)), 3);
    QVERIFY(!reader.read().isNull());
  }

  // The English logo is the German one with its promise underneath translated: the name and the
  // brazier above the bronze rule look the same, the line of small letters below it differs.
  void englishLogoDiffersOnlyInItsPromise() {
    const QImage german =
        QImage(QStringLiteral(":/language/LOGO")).convertToFormat(QImage::Format_RGB32);
    const QImage english =
        QImage(QStringLiteral(":/language/LOGO_EN")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(english.size(), german.size());
    constexpr int kRule = 52;  // the bronze rule under the name, as logo.svg draws it
    QVERIFY2(meanDifference(german, english, 0, kRule - 4) < 1.0,
             "the name and the brazier differ between the logos");
    QVERIFY2(meanDifference(german, english, kRule + 2, 70) > 4.0,
             "the promise under the name is the same in both logos");
  }

  void placeholderIsPngWithEightBitRgbAndNoAlpha() {
    const QByteArray png = readResource(QStringLiteral(":/images/placeholder.png"));
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 16), quint32{130});
    QCOMPARE(qFromBigEndian<quint32>(png.constData() + 20), quint32{130});
    QCOMPARE(static_cast<int>(png[24]), 8);  // bits per sample
    QCOMPARE(static_cast<int>(png[25]), 2);  // colour type RGB, no alpha
  }

  void iconHoldsFiveThirtyTwoBitPictures() {
    const QByteArray ico = readResource(QStringLiteral(":/images/glutwacht.ico"));
    QVERIFY(ico.size() > 6);
    QCOMPARE(qFromLittleEndian<quint16>(ico.constData() + 2), quint16{1});  // icon, not cursor
    QCOMPARE(qFromLittleEndian<quint16>(ico.constData() + 4), quint16{5});

    constexpr int kSides[] = {256, 48, 32, 24, 16};
    for (int i = 0; i < 5; ++i) {
      const char* entry = ico.constData() + 6 + 16 * i;
      const int side = kSides[i];
      QCOMPARE(static_cast<quint8>(entry[0]), static_cast<quint8>(side % 256));  // 0 means 256
      QCOMPARE(static_cast<quint8>(entry[1]), static_cast<quint8>(side % 256));
      QCOMPARE(qFromLittleEndian<quint16>(entry + 6), quint16{32});
      const auto size = qFromLittleEndian<quint32>(entry + 8);
      const auto offset = qFromLittleEndian<quint32>(entry + 12);
      QVERIFY(offset + size <= static_cast<quint32>(ico.size()));
      const QByteArray picture = ico.mid(offset, size);
      if (side == 256) {
        QVERIFY(picture.startsWith("\x89PNG\r\n\x1a\n"));
        QVERIFY(QImage::fromData(picture).hasAlphaChannel());
        QCOMPARE(QImage::fromData(picture).size(), QSize(256, 256));
      } else {
        // A bitmap header: colour rows and transparency mask, hence twice the height.
        QCOMPARE(qFromLittleEndian<quint32>(picture.constData()), quint32{40});
        QCOMPARE(qFromLittleEndian<qint32>(picture.constData() + 4), side);
        QCOMPARE(qFromLittleEndian<qint32>(picture.constData() + 8), 2 * side);
        QCOMPARE(qFromLittleEndian<quint16>(picture.constData() + 14), quint16{32});
        const int maskStride = (side + 31) / 32 * 4;
        QCOMPARE(picture.size(), 40 + side * side * 4 + side * maskStride);
      }
    }
  }

  void windowIconsComeInEveryThemeSize_data() {
    QTest::addColumn<int>("side");
    for (int side : {16, 24, 32, 48, 64, 128, 256}) QTest::addRow("%d", side) << side;
  }

  void windowIconsComeInEveryThemeSize() {
    QFETCH(int, side);
    const QImage icon(QStringLiteral(":/icons/glutwacht-%1.png").arg(side));
    QCOMPARE(icon.size(), QSize(side, side));
    QVERIFY(icon.hasAlphaChannel());
  }
};

}  // namespace glutwacht

QTEST_MAIN(glutwacht::EmbeddedResourcesTest)
#include "EmbeddedResourcesTest.moc"
