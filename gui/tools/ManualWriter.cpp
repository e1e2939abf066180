// Build-time tool: sets the player's manual from its HTML source as an A4 PDF 1.4.
//
// Usage: glutwacht_manual_writer SOURCE.html OUT.pdf [FILE...]
// Each further FILE is a font (.ttf, .otf) installed for the setting, or a picture
// that the source names by its base name (logo-print.jpg as "logo").
#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

#include "service/Version.h"

namespace {

constexpr int kResolution = 96;  // CSS pixels of the source are device pixels
constexpr double kFooterHeight = 22;

bool loadInputs(QTextDocument& document, int argc, char** argv) {
  for (int i = 3; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("ttf") || suffix == QLatin1String("otf")) {
      if (QFontDatabase::addApplicationFont(path) < 0) {
        std::fprintf(stderr, "cannot install font %s\n", argv[i]);
        return false;
      }
      continue;
    }
    const QImage image(path);
    if (image.isNull()) {
      std::fprintf(stderr, "cannot read picture %s\n", argv[i]);
      return false;
    }
    const QString name = info.completeBaseName().section(QLatin1Char('-'), 0, 0);
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
  }
  return true;
}

QString readSource(const char* path) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

void drawFooter(QPainter& painter, const QRectF& area, int page, int pageCount) {
  painter.save();
  painter.setPen(QPen(QColor(0x9C7A3C), 0.75));
  painter.drawLine(QPointF(area.left(), area.top() + 4), QPointF(area.right(), area.top() + 4));
  QFont font(QStringLiteral("EB Garamond 12 All SC"));
  font.setPointSizeF(8.5);
  painter.setFont(font);
  painter.setPen(QColor(0x6E5526));
  const QRectF text = area.adjusted(0, 8, 0, 0);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Glutwacht %1 – Handbuch")
                       .arg(QString::fromUtf8(glutwacht::kVersion.data(),
                                              static_cast<qsizetype>(glutwacht::kVersion.size()))));
  painter.drawText(text, Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount));
  painter.restore();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SOURCE.html OUT.pdf [FONT-OR-PICTURE...]\n", argv[0]);
    return 2;
  }

  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(20, 15, 20, 12), QPageLayout::Millimeter));
  writer.setTitle(QStringLiteral("Glutwacht – Handbuch"));
  writer.setCreator(QStringLiteral("Glutwacht"));

  QTextDocument document;
  document.documentLayout()->setPaintDevice(&writer);
  document.setUseDesignMetrics(true);  // the spacing of print, not of screen pixels
  document.setDocumentMargin(0);
  // Without shaping, every glyph stands for one letter, so copying and searching
  // the PDF find "findet" and "--fire", which ligatures and alternates would hide.
  QFont plain = document.defaultFont();
  plain.setStyleStrategy(QFont::PreferNoShaping);
  document.setDefaultFont(plain);
  if (!loadInputs(document, argc, argv)) return 1;
  const QString source = readSource(argv[1]);
  if (source.isEmpty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  document.setHtml(source);

  const QRectF paper = writer.pageLayout().paintRectPixels(kResolution);
  const QSizeF body(paper.width(), paper.height() - kFooterHeight);
  document.setPageSize(body);
  const int pageCount = document.pageCount();

  QPainter painter(&writer);
  for (int page = 0; page < pageCount; ++page) {
    if (page > 0) writer.newPage();
    painter.save();
    painter.translate(0, -page * body.height());
    document.drawContents(&painter, QRectF(QPointF(0, page * body.height()), body));
    painter.restore();
    drawFooter(painter, QRectF(0, body.height(), body.width(), kFooterHeight), page + 1, pageCount);
  }
  painter.end();
  std::printf("%s: %d pages\n", argv[2], pageCount);
  return 0;
}
