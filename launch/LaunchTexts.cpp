#include "launch/LaunchTexts.h"

namespace texts {

const wchar_t kStartFailed[] = L"Le programme [%1] n'a pas pu \u00eatre lanc\u00e9 (erreur %2).";
const wchar_t kWaitFailed[] = L"La fin du programme [%1] n'a pas pu \u00eatre attendue.";
const wchar_t kSuiteStopped[] = L"Le programme [%1] s'est termin\u00e9 avec le code %2.";
const wchar_t kSuiteNamesItself[] =
    L"La suite de [Programme_%1] se nomme elle-m\u00eame. Rien n'a \u00e9t\u00e9 lanc\u00e9.";
const wchar_t kSuiteNamesMissing[] =
    L"La suite de [Programme_%1] nomme l'entr\u00e9e [%2], qui n'existe pas dans ce menu. "
    L"Rien n'a \u00e9t\u00e9 lanc\u00e9.";
const wchar_t kSuiteNamesMenu[] =
    L"La suite de [Programme_%1] nomme l'entr\u00e9e [Programme_%2], qui ouvre un menu. "
    L"Rien n'a \u00e9t\u00e9 lanc\u00e9.";
const wchar_t kSuiteNamesSuite[] =
    L"La suite de [Programme_%1] nomme l'entr\u00e9e [Programme_%2], qui est elle-m\u00eame une suite. "
    L"Rien n'a \u00e9t\u00e9 lanc\u00e9.";

const wchar_t kLogTarget[] = L"Cible : [%1], param\u00e8tres : [%2]";
const wchar_t kLogScript[] = L"M\u00e9thode : script";
const wchar_t kLogDirect[] = L"M\u00e9thode : directe, dossier [%1]";
const wchar_t kLogShell[] = L"M\u00e9thode : shell, dossier [%1]";
const wchar_t kLogElevated[] =
    L"M\u00e9thode : \u00e9lev\u00e9e (runas : le programme demande les droits d'administrateur), dossier [%1]";
const wchar_t kLogWebAddress[] = L"M\u00e9thode : shell, adresse web (elle n'est pas attendue)";
const wchar_t kLogStarted[] = L"Processus %1 lanc\u00e9";
const wchar_t kLogEnded[] = L"Processus %1 termin\u00e9 avec le code %2 en %3,%4 s";
const wchar_t kLogNoProcess[] =
    L"Le shell a confi\u00e9 le fichier \u00e0 un programme d\u00e9j\u00e0 ouvert : aucun processus \u00e0 attendre, "
    L"code 0";
const wchar_t kLogCancelled[] = L"Demande annul\u00e9e par l'utilisateur";
const wchar_t kLogVariable[] = L"Variable %%1% = [%2]";
const wchar_t kLogMessage[] = L"Message : %1";

}  // namespace texts
