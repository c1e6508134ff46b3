#include "launch/LaunchTexts.h"

namespace texts {

const char kStartFailed[] = "Le programme [%1] n'a pas pu \xeatre lanc\xe9 (erreur %2).";
const char kWaitFailed[] = "La fin du programme [%1] n'a pas pu \xeatre attendue.";
const char kSuiteStopped[] = "Le programme [%1] s'est termin\xe9 avec le code %2.";
const char kSuiteNamesItself[] =
    "La suite de [Programme_%1] se nomme elle-m\xeame. Rien n'a \xe9t\xe9 lanc\xe9.";
const char kSuiteNamesMissing[] =
    "La suite de [Programme_%1] nomme l'entr\xe9" "e [%2], qui n'existe pas dans ce menu. "
    "Rien n'a \xe9t\xe9 lanc\xe9.";
const char kSuiteNamesMenu[] =
    "La suite de [Programme_%1] nomme l'entr\xe9" "e [Programme_%2], qui ouvre un menu. "
    "Rien n'a \xe9t\xe9 lanc\xe9.";
const char kSuiteNamesSuite[] =
    "La suite de [Programme_%1] nomme l'entr\xe9" "e [Programme_%2], qui est elle-m\xeame une suite. "
    "Rien n'a \xe9t\xe9 lanc\xe9.";

const char kLogTarget[] = "Cible : [%1], param\xe8tres : [%2]";
const char kLogScript[] = "M\xe9thode : script";
const char kLogDirect[] = "M\xe9thode : directe, dossier [%1]";
const char kLogShell[] = "M\xe9thode : shell, dossier [%1]";
const char kLogElevated[] =
    "M\xe9thode : \xe9lev\xe9" "e (runas : le programme demande les droits d'administrateur), dossier [%1]";
const char kLogWebAddress[] = "M\xe9thode : shell, adresse web (elle n'est pas attendue)";
const char kLogStarted[] = "Processus %1 lanc\xe9";
const char kLogEnded[] = "Processus %1 termin\xe9 avec le code %2 en %3,%4 s";
const char kLogNoProcess[] =
    "Le shell a confi\xe9 le fichier \xe0 un programme d\xe9j\xe0 ouvert : aucun processus \xe0 attendre, "
    "code 0";
const char kLogCancelled[] = "Demande annul\xe9" "e par l'utilisateur";
const char kLogVariable[] = "Variable %%1% = [%2]";
const char kLogMessage[] = "Message : %1";

}  // namespace texts
