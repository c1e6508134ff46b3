#include "launch/InOutErrorText.h"

#include "platform/Text.h"

namespace {

constexpr std::uint32_t kHandleDiskFull = 39;  // ERROR_HANDLE_DISK_FULL
constexpr std::uint32_t kDiskFull = 112;       // ERROR_DISK_FULL
constexpr std::uint32_t kInOutDiskFull = 101;

}  // namespace

std::uint32_t InOutCode(std::uint32_t systemCode) {
  if (systemCode == kHandleDiskFull || systemCode == kDiskFull) return kInOutDiskFull;
  return systemCode;
}

std::wstring InOutErrorText(std::uint32_t code) {
  switch (code) {
    case 2: return L"Fichier introuvable";
    case 3: return L"Nom de fichier incorrect";
    case 4: return L"Trop de fichiers ouverts";
    case 5: return L"Acc\u00e8s au fichier refus\u00e9";
    case 100: return L"Lecture au-del\u00e0 de la fin de fichier";
    case kInOutDiskFull: return L"Disque plein";
    case 106: return L"Saisie num\u00e9rique incorrecte";
    default: return L"Erreur E/S " + text::Decimal(code);
  }
}
