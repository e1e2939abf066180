// Build-time tool: sets the player's manual from its HTML source as an A4 PDF 1.4.
//
// Usage: glutwacht_manual_writer [--language=de|en] SOURCE.html OUT.pdf [FILE...]
// The language is the source's (German unless told): the footer speaks it, and the PDF takes
// its title from the source's. Each further FILE is a font (.ttf, .otf) installed for the
// setting, or a picture that the source names by its base name (logo-print.jpg and
// logo-print-en.jpg as "logo").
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

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "service/Version.h"
#include "text/Catalog.h"

namespace {

constexpr int kResolution = 96;  // CSS pixels of the source are device pixels
constexpr double kFooterHeight = 22;

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool loadInputs(QTextDocument& document, std::span<const char* const> files) {
  for (const char* file : files) {
    const QString path = QString::fromLocal8Bit(file);
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("ttf") || suffix == QLatin1String("otf")) {
      if (QFontDatabase::addApplicationFont(path) < 0) {
        std::fprintf(stderr, "cannot install font %s\n", file);
        return false;
      }
      continue;
    }
    const QImage image(path);
    if (image.isNull()) {
      std::fprintf(stderr, "cannot read picture %s\n", file);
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
  painter.drawText(
      text, Qt::AlignLeft | Qt::AlignTop,
      qt(glutwacht::format(glutwacht::tr("Glutwacht %1 – Handbuch"), {glutwacht::kVersion})));
  painter.drawText(text, Qt::AlignRight | Qt::AlignTop,
                   qt(glutwacht::format(glutwacht::tr("Seite %1 von %2"),
                                        {std::to_string(page), std::to_string(pageCount)})));
  painter.restore();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  std::span<const char* const> args(argv + 1, static_cast<std::size_t>(argc - 1));
  glutwacht::setLanguage(glutwacht::Language::German);
  if (!args.empty() && std::string_view(args[0]).starts_with("--language=")) {
    const std::string_view language = std::string_view(args[0]).substr(11);
    if (language != "de" && language != "en") {
      std::fprintf(stderr, "unknown language %s\n", args[0]);
      return 2;
    }
    if (language == "en") glutwacht::setLanguage(glutwacht::Language::English);
    args = args.subspan(1);
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: %s [--language=de|en] SOURCE.html OUT.pdf [FONT-OR-PICTURE...]\n",
                 argv[0]);
    return 2;
  }
  const char* sourcePath = args[0];
  const char* pdfPath = args[1];

  QPdfWriter writer(QString::fromLocal8Bit(pdfPath));
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
  writer.setResolution(kResolution);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(20, 15, 20, 12), QPageLayout::Millimeter));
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
  if (!loadInputs(document, args.subspan(2))) return 1;
  const QString source = readSource(sourcePath);
  if (source.isEmpty()) {
    std::fprintf(stderr, "cannot read %s\n", sourcePath);
    return 1;
  }
  document.setHtml(source);
  writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));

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
  std::printf("%s: %d pages\n", pdfPath, pageCount);
  return 0;
}
