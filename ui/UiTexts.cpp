#include "ui/UiTexts.h"

namespace texts {

const wchar_t kSwitchRefused[] =
    L"L'option [%1] n'est pas reconnue. Apr\u00e8s le num\u00e9ro de l'entr\u00e9e viennent /wait, /quiet et "
    L"/log=FICHIER.";
const wchar_t kStopAfterCurrent[] = L"Arr\u00eater apr\u00e8s le programme en cours ?";
const wchar_t kSuiteProgress[] = L"Installation %1 sur %2 : %3";

const wchar_t kLogRunStarts[] = L"Ligne de commande : %1 ; configuration [%2]";
const wchar_t kLogConfigurationMissing[] = L"Le fichier de configuration [%1] n'existe pas";
const wchar_t kLogEntry[] = L"Entr\u00e9e %1 [%2], %3 : [%4]";
const wchar_t kLogSuite[] = L"Suite de l'entr\u00e9e %1 : %2";
const wchar_t kLogSuiteStopped[] = L"Suite arr\u00eat\u00e9e par l'utilisateur apr\u00e8s l'entr\u00e9e %1";
const wchar_t kLogProgramsCode[] = L"Code de sortie %1 (celui du programme)";
const wchar_t kLogLaunchersCode[] = L"Code de sortie %1 (celui du lanceur)";

}  // namespace texts
