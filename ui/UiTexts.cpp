#include "ui/UiTexts.h"

namespace texts {

const char kSwitchRefused[] =
    "L'option [%1] n'est pas reconnue. Apr\xe8s le num\xe9ro de l'entr\xe9" "e viennent /wait, /quiet et "
    "/log=FICHIER.";
const char kStopAfterCurrent[] = "Arr\xeater apr\xe8s le programme en cours ?";
const char kSuiteProgress[] = "Installation %1 sur %2 : %3";

const char kLogRunStarts[] = "Ligne de commande : %1 ; configuration [%2]";
const char kLogConfigurationMissing[] = "Le fichier de configuration [%1] n'existe pas";
const char kLogEntry[] = "Entr\xe9" "e %1 [%2], %3 : [%4]";
const char kLogSuite[] = "Suite de l'entr\xe9" "e %1 : %2";
const char kLogSuiteStopped[] = "Suite arr\xeat\xe9" "e par l'utilisateur apr\xe8s l'entr\xe9" "e %1";
const char kLogProgramsCode[] = "Code de sortie %1 (celui du programme)";
const char kLogLaunchersCode[] = "Code de sortie %1 (celui du lanceur)";

}  // namespace texts
