/*
 * Writes the caller's marked-up lines to a stream as plain text, each ended by CR LF. Any line
 * that is not a normal line becomes a 55-dash separator.
 */
#include "forms/OFD_afficheur_filtre_texte.h"

// A null array or a negative count gives zero lines, so imprime writes nothing.
OFD_afficheur_filtre_texte::OFD_afficheur_filtre_texte(std::string* lignes_, int nb_lignes_)
    : nb_lignes(lignes_ == nullptr || nb_lignes_ < 0 ? 0 : nb_lignes_), lignes(lignes_)
{
}

void OFD_afficheur_filtre_texte::imprime(std::fstream& f)
{
  for (int i = 0; i < nb_lignes; ++i) imprime_ligne(f, lignes[i]);
}

void OFD_afficheur_filtre_texte::imprime_ligne(std::fstream& f, const std::string& ligne)
{
  if (typeligne(ligne) == afficheur::ligne_normale)
    f << ligne;
  else
    f << std::string(55, '-');
  f << "\r\n";
}
