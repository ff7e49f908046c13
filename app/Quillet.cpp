// Quillet.exe's one application object, made during static initialisation; the framework's
// entry point finds it and runs it.
#include "ConverterApp.h"

namespace {

CConverterApp theApp;

} // namespace
