#include "launch/InOutErrorText.h"

#include "platform/Text.h"

std::wstring InOutErrorText(std::uint32_t code) {
  switch (code) {
    case 2: return L"Fichier introuvable";
    case 3: return L"Nom de fichier incorrect";
    case 4: return L"Trop de fichiers ouverts";
    case 5: return L"Acc\u00e8s au fichier refus\u00e9";
    case 100: return L"Lecture au-del\u00e0 de la fin de fichier";
    case 101: return L"Disque plein";
    case 106: return L"Saisie num\u00e9rique incorrecte";
    default: return L"Erreur E/S " + text::Decimal(code);
  }
}
