#include "launch/ShellErrorText.h"

#include "platform/Text.h"

namespace {

std::wstring Reason(std::intptr_t result) {
  switch (result) {
    case 0:
    case 8: return L"m\u00e9moire ou ressources insuffisantes";
    case 2: return L"fichier introuvable";
    case 3: return L"chemin introuvable";
    case 5: return L"acc\u00e8s refus\u00e9";
    case 26: return L"violation de partage";
    case 27:
    case 31: return L"aucune application n'est associ\u00e9e \u00e0 ce type de fichier";
    case 28:
    case 29:
    case 30: return L"la demande n'a pas abouti";
    case 32: return L"biblioth\u00e8que introuvable";
    default: return L"erreur " + text::Decimal(result);
  }
}

}  // namespace

std::wstring ShellErrorText(const std::wstring& target, std::intptr_t result) {
  return L"Impossible d'ouvrir [" + target + L"] : " + Reason(result) + L".";
}
