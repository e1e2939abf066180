// Writing the manual into the documents folder.
#include "service/Manual.h"

#include "platform/FileSystem.h"

namespace glutwacht {

void writeManualIfMissing(const std::string& documentsFolder, std::string_view manualPdf) {
  if (manualPdf.empty() || documentsFolder.empty()) return;
  const std::string path =
      documentsFolder + platform::kPathSeparator + std::string(kManualFileName);
  if (!platform::fileExists(path)) platform::writeFileAtomically(path, manualPdf);
}

}  // namespace glutwacht
