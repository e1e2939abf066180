// Glutwacht's window program: switches Caesar IV's scenario events off and on again.
#include <QApplication>

#include "gui/Program.h"

int main(int argc, char* argv[]) {
  if (const auto status = glutwacht::answerWithoutWindow(argc, argv)) return *status;
  QApplication app(argc, argv);
  return glutwacht::runProgram(app);
}
