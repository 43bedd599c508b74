{ VemlaPM-SU.pas: Orso-malli ohjelmatekstinä }
{ Tiedoston kirjoittaa vemla-estimate mallin kertoimista; älä muokkaa sitä
  käsin.
  Malli ratkaistaan vuosi kerrallaan Gauss-Seidel-iteraatiolla: yhtälöt
  lasketaan tässä järjestyksessä, ja kukin käyttää jo laskettujen
  muuttujien uusia arvoja. Kuudella käyttäytymisyhtälöllä (kulutus,
  investoinnit, vienti, tuonti, hinnat, palkat) on vaihtoehtoisia
  teorioita; jokainen teoria on alla oma yhtälönsä, ja malli laskee
  niistä valitun.
  Yhtälön otsikko: numero, kaksoispiste ja yhtälön muuttujat. Määritelmän
  otsikossa on yhtäsuuruusmerkki ja termit etumerkkeineen,
  käyttäytymisyhtälön otsikossa selitettävä muuttuja ja termit.
  Muuttujan perässä # = luonnollinen logaritmi, % = muutosprosentti
  edellisestä vuodesta, 1 = edellisen vuoden arvo, 2 = kahden vuoden
  takainen arvo; CNST = vakiotermi; g(x) = x:n muutosprosentti
  edellisestä vuodesta.
  Estimoidun yhtälön lopussa ovat sen regression tunnusluvut
  (VemlaReg-SU.txt). }

program Orso;

procedure Yhtalot(t: Vuosi);
begin

{  1: CETC=+CETP*CETF }
    CETC := CETP * CETF;                       { Kulutusmenot yhteensä, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{  2: CETF=+CEPF+CEGF }
    CETF := CEPF + CEGF;                       { Kulutus yhteensä, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{  3: CEGC=+CEGF*CEGP }
    CEGC := CEGF * CEGP;                       { Julkiset kulutusmenot, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{  4: CEGF=+CELF+CECF }
    CEGF := CELF + CECF;                       { Julkinen kulutus, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{  5: CEPC=+CETC-CEGC }
    CEPC := CETC - CEGC;                       { Yksityiset kulutusmenot, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{  6: CENC=+CEGC-CESC }
    CENC := CEGC - CESC;                       { Julkinen kulutus ilman myyntejä, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{  7: HWEF=+HWEC/CETP }
    HWEF := HWEC / CETP;                       { Kotitalouksien reaalivarallisuus, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{  8: QGDF=+QSDF+CETF+IFTF+ISTF+FBTF }
    QGDF := QSDF + CETF + IFTF + ISTF + FBTF;  { Bruttokansantuote, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{  9: QSDC=+QGDC-CETC-IFTC-ISTC-FBTC }
    QSDC := QGDC - CETC - IFTC - ISTC - FBTC;  { Tilastollinen ero, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 10: EPRT=+ETOT-EPUT }
    EPRT := ETOT - EPUT;                       { Yksityisen sektorin työlliset, 1000 hlöä }
{ F  ei estimoitu: määritelmä }

{ 11: FBTC=+XGSC-MGSC }
    FBTC := XGSC - MGSC;                       { Kauppatase, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 12: FBTF=+XGSF-MGSF }
    FBTF := XGSF - MGSF;                       { Nettovienti, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{ 13: IFPC=+IFTC-IFGC }
    IFPC := IFTC - IFGC;                       { Yksityiset investoinnit, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 14: IFTC=+IFTP*IFTF }
    IFTC := IFTP * IFTF;                       { Kiinteän pääoman bruttomuodostus, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 15: IFNF=+IFTF-IFHF }
    IFNF := IFTF - IFHF;                       { Muut kuin asuinrakennusinvestoinnit, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{ 16: LPRF=+QPRF/ETOT }
    LPRF := QPRF / ETOT * 1000;                { Työn tuottavuus, 1000/hlö }
{ F  ei estimoitu: määritelmä }

{ 17: MGSC=+MGSF*MGSP }
    MGSC := MGSF * MGSP;                       { Tavaroiden ja palvelujen tuonti, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 18: QGDC=+QGDP*QGDF }
    QGDC := QGDP * QGDF;                       { Bruttokansantuote, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 19: YOSC=+QGDC-WPUC-YENC-WPRC+YOTC-KCFC-WSCC }
    YOSC := QGDC - WPUC - YENC - WPRC + YOTC - KCFC - WSCC; { Toimintaylijäämä, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 20: YNFC=+QFCC+YRFC }
    YNFC := QFCC + YRFC;                       { Kansantulo tuotantokustannushintaan, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 21: YNFF=+YNFC/YNFP }
    YNFF := YNFC / YNFP;                       { Kansantulo tuotantokustannushintaan, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{ 22: QFCC=+QGDC-TINC+TSUC }
    QFCC := QGDC - TINC + TSUC;                { BKT tuotantokustannushintaan, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 23: QPRF=+YNFF-QPUF }
    QPRF := YNFF - QPUF;                       { Yksityisen sektorin tuotanto, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{ 24: TDIC=+TDRT*YTXC }
    TDIC := TDRT * YTXC / 100;                 { Välittömät verot, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 25: TINC=+TIRT*QGDC }
    TINC := TIRT * QGDC / 100;                 { Välilliset verot, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 26: GEXC=+GTRC+CEGC+IFGC }
    GEXC := GTRC + CEGC + IFGC;                { Julkiset menot, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 27: GDEC=+GEXC-TDIC-TINC-GORC }
    GDEC := GEXC - TDIC - TINC - GORC;         { Julkisen talouden alijäämä, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 28: ULCC=+WTOC/YNFF }
    ULCC := WTOC / YNFF;                       { Yksikkötyökustannus, suhde }
{ F  ei estimoitu: määritelmä }

{ 29: UNMN=+LFOT-ETOT }
    UNMN := LFOT - ETOT;                       { Työttömät, 1000 hlöä }
{ F  ei estimoitu: määritelmä }

{ 30: UNMT=+UNMN/LFOT }
    UNMT := UNMN / LFOT * 100;                 { Työttömyysaste, % }
{ F  ei estimoitu: määritelmä }

{ 31: WPRC=+WAVC*EPRT }
    WPRC := WAVC * EPRT / 1000;                { Yksityisen sektorin palkkasumma, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 32: WDRT=+WAVC-WNGP }  { % muutosprosentit }
    WDRT := g(WAVC) - g(WNGP);                 { Palkkaliukuma, %-yks. }
{ F  ei estimoitu: määritelmä }

{ 33: WTOC=+WPRC+WPUC }
    WTOC := WPRC + WPUC;                       { Palkkasumma yhteensä, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 34: YGDC=+KCFC+YNDC }
    YGDC := KCFC + YNDC;                       { Käytettävissä oleva bruttotulo, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 35: YGDF=+KCFF+YNDF }
    YGDF := KCFF + YNDF;                       { Käytettävissä oleva bruttotulo, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{ 36: YNDC=+SNNC+CETC }
    YNDC := SNNC + CETC;                       { Käytettävissä oleva nettotulo, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 37: YNDF=+YNDC/CETP }
    YNDF := YNDC / CETP;                       { Käytettävissä oleva nettotulo, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{ 38: YHDC=+YNDC-TDIC }
    YHDC := YNDC - TDIC;                       { Käyt. tulo välittömien verojen jälk., mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 39: YHDF=+YHDC/CETP }
    YHDF := YHDC / CETP;                       { Käyt. tulo välittömien verojen jälk., mrd 2000 }
{ F  ei estimoitu: määritelmä }

{ 40: QGNC=+QGDC+YRWC }
    QGNC := QGDC + YRWC;                       { Bruttokansantulo, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 41: QGNF=+QGDF+YRWF }
    QGNF := QGDF + YRWF;                       { Bruttokansantulo, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{ 42: YTXC=+YNDC-YUTC }
    YTXC := YNDC - YUTC;                       { Verotettava tulo, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 43: QNNF=+QGNF-KCFF }
    QNNF := QGNF - KCFF;                       { Nettokansantuote, mrd 2000 }
{ F  ei estimoitu: määritelmä }

{ 44: XGSC=+XGSP*XGSF }
    XGSC := XGSP * XGSF;                       { Tavaroiden ja palvelujen vienti, mrd käyp. }
{ F  ei estimoitu: määritelmä }

{ 45: XPUC=+XGSP/ULCC }
    XPUC := XGSP / ULCC;                       { Vientihinta/yksikkötyökustannus, suhde }
{ F  ei estimoitu: määritelmä }

{ 46: FBAC=+FBTC/QGDC }
    FBAC := FBTC / QGDC * 100;                 { Kauppatase suhteessa BKT:hen, % BKT:sta }
{ F  ei estimoitu: määritelmä }

{ 47: KCFC KCFC1 CNST }  { KCFC-E }
    KCFC :=                                    { Kiinteän pääoman kuluminen, mrd käyp., taso }
   +  0.9916    * KCFC1                        { Kiinteän pääoman kuluminen, mrd käyp., t-1 }
   +  8.339     * CNST                         { vakiotermi }
      ;
{ F  5917 (1,30)        t  RR 0.9950 DW 2.07  SD   4.31 Ro-0.04  (1972-2003)}

{ 48: XGSF# XPUC# QGEF# CNST }  { XGSF-T1  Teoria 1/3: Vienti: hintakilpailukyky ja maailmankysyntä }
    XGSF# :=                                   { Tavaroiden ja palvelujen vienti, mrd 2000, log }
   +  1.06      * XPUC#                        { Vientihinta/yksikkötyökustannus, suhde }
   +  2.366     * QGEF#                        { OECD-maiden kokonaistuotanto, 100 mrd $ }
   -  7.897     * CNST                         { vakiotermi }
      ;
{ F  4423 (2,30)        t  RR 0.9966 DW 1.35  SD 0.0291 Ro 0.22  (1971-2003)}

{ 49: XGSF XGSF1 CNST UNMT XPUC }  { XGSF-T2  Teoria 2/3: Vienti: kilpailukyky, kotimaan vajaakäyttö ja viive }
    XGSF :=                                    { Tavaroiden ja palvelujen vienti, mrd 2000, taso }
   +  1.057     * XGSF1                        { Tavaroiden ja palvelujen vienti, mrd 2000, t-1 }
   -  89.71     * CNST                         { vakiotermi }
   +  1.96      * UNMT                         { Työttömyysaste, % }
   +  19.43     * XPUC                         { Vientihinta/yksikkötyökustannus, suhde }
      ;
{ F 965.9 (3,28)        t  RR 0.9904 DW 2.29  SD   14.9 Ro-0.15  (1972-2003)}

{ 50: XGSF# XPUC# QGEF# XGSF#1 CNST }  { XGSF-T3;  Teoria 3/3: Vienti: kilpailukyky, maailmankysyntä ja viive }
    XGSF# :=                                   { Tavaroiden ja palvelujen vienti, mrd 2000, log }
   +  0.5122    * XPUC#                        { Vientihinta/yksikkötyökustannus, suhde }
   +  0.6208    * QGEF#                        { OECD-maiden kokonaistuotanto, 100 mrd $ }
   +  0.7723    * XGSF#1                       { Tavaroiden ja palvelujen vienti, mrd 2000, t-1 }
   -  2.539     * CNST                         { vakiotermi }
      ;
{ F  3482 (3,28)        t  RR 0.9973 DW 1.69  SD 0.0256 Ro 0.15  (1972-2003)}

{ 51: WAVC# WNGP# LPRF# QGDP# CNST UNMN# }  { WAVC-T1  Teoria 1/3: Palkat: sopimuspalkat, hinnat ja työttömyys }
    WAVC# :=                                   { Keskimääräinen vuosipalkka, 1000/hlö, log }
   +  0.1916    * WNGP#                        { Sopimuspalkkaindeksi, indeksi }
   +  0.03302   * LPRF#                        { Työn tuottavuus, 1000/hlö }
   +  1.14      * QGDP#                        { BKT:n hintaindeksi, 2000=1 }
   +  5.159     * CNST                         { vakiotermi }
   -  0.01878   * UNMN#                        { Työttömät, 1000 hlöä }
      ;
{ F 44121 (4,28)        t  RR 0.9998 DW 1.91  SD 0.0099 Ro 0.04  (1971-2003)}

{ 52: WAVC# LPRF# QGDP# CNST UNMN# }  { WAVC-T2  Teoria 2/3: Palkat: hinnat, tuottavuus ja työttömyys }
    WAVC# :=                                   { Keskimääräinen vuosipalkka, 1000/hlö, log }
   +  0.1055    * LPRF#                        { Työn tuottavuus, 1000/hlö }
   +  1.295     * QGDP#                        { BKT:n hintaindeksi, 2000=1 }
   +  4.959     * CNST                         { vakiotermi }
   -  0.01576   * UNMN#                        { Työttömät, 1000 hlöä }
      ;
{ F 39989 (3,29)        t  RR 0.9998 DW 2.03  SD 0.0120 Ro-0.02  (1971-2003)}

{ 53: WAVC# LPRF# WNGP# QGDP# CNST }  { WAVC-T3;  Teoria 3/3: Palkat: sopimuspalkat ja hinnat }
    WAVC# :=                                   { Keskimääräinen vuosipalkka, 1000/hlö, log }
   +  0.00046   * LPRF#                        { Työn tuottavuus, 1000/hlö }
   +  0.146     * WNGP#                        { Sopimuspalkkaindeksi, indeksi }
   +  1.192     * QGDP#                        { BKT:n hintaindeksi, 2000=1 }
   +  5.319     * CNST                         { vakiotermi }
      ;
{ F 60468 (3,29)        t  RR 0.9998 DW 1.94  SD 0.0098 Ro 0.03  (1971-2003)}

{ 54: IFTF YNFF CNST KSTF1 KSTF2 KPRT1 }  { IFTF-T1  Teoria 1/4: Investoinnit: kiihdytin ja kannattavuus }
    IFTF :=                                    { Kiinteän pääoman bruttomuodostus, mrd 2000, taso }
   +  0.1322    * YNFF                         { Kansantulo tuotantokustannushintaan, mrd 2000 }
   +  55.04     * CNST                         { vakiotermi }
   +  5.543     * KSTF1                        { Pääomakanta, mrd 2000, t-1 }
   -  5.855     * KSTF2                        { Pääomakanta, mrd 2000, t-2 }
   +  3.247     * KPRT1                        { Yritysten kannattavuus, %, t-1 }
      ;
{ F 179.2 (4,26)        t  RR 0.9650 DW 1.73  SD   6.00 Ro 0.12  (1973-2003)}

{ 55: IFTF YNFF CNST KSTF1 KSTF2 }  { IFTF-T2  Teoria 2/4: Investoinnit: kiihdytin }
    IFTF :=                                    { Kiinteän pääoman bruttomuodostus, mrd 2000, taso }
   +  0.114     * YNFF                         { Kansantulo tuotantokustannushintaan, mrd 2000 }
   +  49.86     * CNST                         { vakiotermi }
   +  6.293     * KSTF1                        { Pääomakanta, mrd 2000, t-1 }
   -  6.504     * KSTF2                        { Pääomakanta, mrd 2000, t-2 }
      ;
{ F 233.0 (3,27)        t  RR 0.9628 DW 1.47  SD   6.07 Ro 0.24  (1973-2003)}

{ 56: IFTF YNFF1 CNST KSTF2 KPRT1 }  { IFTF-T3  Teoria 3/4: Investoinnit: viivästetty kysyntä ja kannattavuus }
    IFTF :=                                    { Kiinteän pääoman bruttomuodostus, mrd 2000, taso }
   +  0.1921    * YNFF1                        { Kansantulo tuotantokustannushintaan, mrd 2000, t-1 }
   +  183.1     * CNST                         { vakiotermi }
   -  0.6466    * KSTF2                        { Pääomakanta, mrd 2000, t-2 }
   +  5.376     * KPRT1                        { Yritysten kannattavuus, %, t-1 }
      ;
{ F  51.7 (3,27)        t  RR 0.8516 DW 1.37  SD   12.1 Ro 0.30  (1973-2003)}

{ 57: IFTF YNFF1 CNST KSTF2 }  { IFTF-T4;  Teoria 4/4: Investoinnit: viivästetty kysyntä }
    IFTF :=                                    { Kiinteän pääoman bruttomuodostus, mrd 2000, taso }
   +  0.167     * YNFF1                        { Kansantulo tuotantokustannushintaan, mrd 2000, t-1 }
   +  204.2     * CNST                         { vakiotermi }
   -  0.5273    * KSTF2                        { Pääomakanta, mrd 2000, t-2 }
      ;
{ F  69.4 (2,28)        t  RR 0.8321 DW 1.41  SD   12.7 Ro 0.29  (1973-2003)}

{ 58: KSTF KSTF1 IFTF }
    KSTF :=                                    { Pääomakanta, mrd 2000, taso }
   +  0.973     * KSTF1                        { Pääomakanta, mrd 2000, t-1 }
   +  0.1157    * IFTF                         { Kiinteän pääoman bruttomuodostus, mrd 2000 }
      ;
{ F  ei estimoitu: kertoimet kiinteät }

{ 59: ETOT# YNFF# ETOT#1 CNST KSTF# }  { ETOT-E }
    ETOT# :=                                   { Työlliset, 1000 hlöä, log }
   +  0.3282    * YNFF#                        { Kansantulo tuotantokustannushintaan, mrd 2000 }
   +  0.7029    * ETOT#1                       { Työlliset, 1000 hlöä, t-1 }
   +  2.214     * CNST                         { vakiotermi }
   -  0.3785    * KSTF#                        { Pääomakanta, mrd 2000 }
      ;
{ F  2802 (3,28)        t  RR 0.9967 DW 1.75  SD 0.0058 Ro 0.11  (1972-2003)}

{ 60: QGDP# LPRF# MGSP# WAVC# CNST }  { QGDP-T1  Teoria 1/2: Hinnat: palkat, tuontihinnat ja tuottavuus }
    QGDP# :=                                   { BKT:n hintaindeksi, 2000=1, log }
   +  0.1213    * LPRF#                        { Työn tuottavuus, 1000/hlö }
   +  0.1962    * MGSP#                        { Tuontihinnat, 2000=1 }
   +  0.6053    * WAVC#                        { Keskimääräinen vuosipalkka, 1000/hlö }
   -  4.082     * CNST                         { vakiotermi }
      ;
{ F 49124 (3,29)        t  RR 0.9998 DW 1.98  SD 0.0082 Ro 0.01  (1971-2003)}

{ 61: QGDP% MGSP% WAVC% QGDP%1 CNST LPRF% }  { QGDP-T2;  Teoria 2/2: Hinnat: kustannusten muutokset ja inflaation hitaus }
    QGDP% :=                                   { BKT:n hintaindeksi, 2000=1, %-muutos }
   +  0.187     * MGSP%                        { Tuontihinnat, 2000=1 }
   +  0.4267    * WAVC%                        { Keskimääräinen vuosipalkka, 1000/hlö }
   +  0.1689    * QGDP%1                       { BKT:n hintaindeksi, 2000=1, t-1 }
   +  0.9911    * CNST                         { vakiotermi }
   -  0.2194    * LPRF%                        { Työn tuottavuus, 1000/hlö }
      ;
{ F  94.0 (4,26)        t  RR 0.9353 DW 2.44  SD   1.11 Ro-0.26  (1973-2003)}

{ 62: YNFP# LPRF# MGSP# WAVC# CNST }  { YNFP-E }
    YNFP# :=                                   { Kansantulon hintaindeksi, 2000=1, log }
   +  0.08915   * LPRF#                        { Työn tuottavuus, 1000/hlö }
   +  0.3458    * MGSP#                        { Tuontihinnat, 2000=1 }
   +  0.4394    * WAVC#                        { Keskimääräinen vuosipalkka, 1000/hlö }
   -  2.981     * CNST                         { vakiotermi }
      ;
{ F 150481 (3,29)       t  RR 0.9999 DW 2.24  SD 0.0042 Ro-0.13  (1971-2003)}

{ 63: CETP# LPRF# MGSP# WAVC# CNST }  { CETP-E }
    CETP# :=                                   { Kulutuksen hintaindeksi, 2000=1, log }
   +  0.3393    * LPRF#                        { Työn tuottavuus, 1000/hlö }
   +  0.3331    * MGSP#                        { Tuontihinnat, 2000=1 }
   +  0.4394    * WAVC#                        { Keskimääräinen vuosipalkka, 1000/hlö }
   -  4.503     * CNST                         { vakiotermi }
      ;
{ F 62563 (3,29)        t  RR 0.9998 DW 2.12  SD 0.0070 Ro-0.06  (1971-2003)}

{ 64: CEGP# LPRF# WAVC# CNST }  { CEGP-E }
    CEGP# :=                                   { Julkisen kulutuksen hintaindeksi, 2000=1, log }
   +  0.2207    * LPRF#                        { Työn tuottavuus, 1000/hlö }
   +  0.8322    * WAVC#                        { Keskimääräinen vuosipalkka, 1000/hlö }
   -  5.947     * CNST                         { vakiotermi }
      ;
{ F 28824 (2,30)        t  RR 0.9995 DW 2.07  SD 0.0154 Ro-0.05  (1971-2003)}

{ 65: IFTP# MGSP# WAVC# IFTP#1 CNST }  { IFTP-E }
    IFTP# :=                                   { Investointien hintaindeksi, 2000=1, log }
   +  0.1071    * MGSP#                        { Tuontihinnat, 2000=1 }
   +  0.1561    * WAVC#                        { Keskimääräinen vuosipalkka, 1000/hlö }
   +  0.6621    * IFTP#1                       { Investointien hintaindeksi, 2000=1, t-1 }
   -  0.8539    * CNST                         { vakiotermi }
      ;
{ F 37109 (3,28)        t  RR 0.9997 DW 2.12  SD 0.0083 Ro-0.07  (1972-2003)}

{ 66: YENC% YNFP% YNFF% CNST WAVC% }  { YENC-E }
    YENC% :=                                   { Yrittäjätulot, mrd käyp., %-muutos }
   +  2.38      * YNFP%                        { Kansantulon hintaindeksi, 2000=1 }
   +  1.741     * YNFF%                        { Kansantulo tuotantokustannushintaan, mrd 2000 }
   +  8.645     * CNST                         { vakiotermi }
   -  2.349     * WAVC%                        { Keskimääräinen vuosipalkka, 1000/hlö }
      ;
{ F  72.3 (3,28)        t  RR 0.8857 DW 1.91  SD   2.28 Ro 0.01  (1972-2003)}

{ 67: CEPF CEPF1 CNST YHDF HWEF }  { CEPF-T1  Teoria 1/5: Kulutus: tulot, varallisuus ja viive }
    CEPF :=                                    { Yksityinen kulutus, mrd 2000, taso }
   +  0.6067    * CEPF1                        { Yksityinen kulutus, mrd 2000, t-1 }
   +  13.32     * CNST                         { vakiotermi }
   +  0.287     * YHDF                         { Käyt. tulo välittömien verojen jälk., mrd 2000 }
   +  0.3549    * HWEF                         { Kotitalouksien reaalivarallisuus, mrd 2000 }
      ;
{ F  7841 (3,28)        t  RR 0.9988 DW 1.82  SD   5.20 Ro 0.05  (1972-2003)}

{ 68: CEPF CEPF1 CNST YHDF }  { CEPF-T2  Teoria 2/5: Kulutus: tulot ja viive }
    CEPF :=                                    { Yksityinen kulutus, mrd 2000, taso }
   +  0.6654    * CEPF1                        { Yksityinen kulutus, mrd 2000, t-1 }
   +  3.29      * CNST                         { vakiotermi }
   +  0.2829    * YHDF                         { Käyt. tulo välittömien verojen jälk., mrd 2000 }
      ;
{ F 10876 (2,29)        t  RR 0.9987 DW 1.83  SD   5.40 Ro 0.06  (1972-2003)}

{ 69: CEPF CEPF1 CNST YHDF UNMT }  { CEPF-T3  Teoria 3/5: Kulutus: tulot, työttömyys ja viive }
    CEPF :=                                    { Yksityinen kulutus, mrd 2000, taso }
   +  0.5803    * CEPF1                        { Yksityinen kulutus, mrd 2000, t-1 }
   +  0.73      * CNST                         { vakiotermi }
   +  0.3409    * YHDF                         { Käyt. tulo välittömien verojen jälk., mrd 2000 }
   +  1.209     * UNMT                         { Työttömyysaste, % }
      ;
{ F  7410 (3,28)        t  RR 0.9987 DW 1.75  SD   5.35 Ro 0.10  (1972-2003)}

{ 70: CEPF YHDF CNST }  { CEPF-T4  Teoria 4/5: Kulutus: vain tulot (keynesiläinen) }
    CEPF :=                                    { Yksityinen kulutus, mrd 2000, taso }
   +  0.7533    * YHDF                         { Käyt. tulo välittömien verojen jälk., mrd 2000 }
   +  45.14     * CNST                         { vakiotermi }
      ;
{ F  2185 (1,31)        t  RR 0.9860 DW 0.34  SD   17.7 Ro 0.82  (1971-2003)}

{ 71: CEPF YHDF CNST UNMT }  { CEPF-T5;  Teoria 5/5: Kulutus: tulot ja työttömyys }
    CEPF :=                                    { Yksityinen kulutus, mrd 2000, taso }
   +  0.7452    * YHDF                         { Käyt. tulo välittömien verojen jälk., mrd 2000 }
   +  15.94     * CNST                         { vakiotermi }
   +  4.462     * UNMT                         { Työttömyysaste, % }
      ;
{ F  2139 (2,30)        t  RR 0.9930 DW 0.57  SD   12.7 Ro 0.71  (1971-2003)}

{ 72: MGSF MGSF1 CNST QGDF }  { MGSF-T1  Teoria 1/2: Tuonti: kokonaistuotanto ja viive }
    MGSF :=                                    { Tavaroiden ja palvelujen tuonti, mrd 2000, taso }
   +  0.6762    * MGSF1                        { Tavaroiden ja palvelujen tuonti, mrd 2000, t-1 }
   -  91.43     * CNST                         { vakiotermi }
   +  0.182     * QGDF                         { Bruttokansantuote, mrd 2000 }
      ;
{ F  9132 (2,29)        t  RR 0.9984 DW 1.08  SD   5.12 Ro 0.45  (1972-2003)}

{ 73: MGSF QGDF CNST MGSP }  { MGSF-T2;  Teoria 2/2: Tuonti: kokonaistuotanto ja tuontihinnat }
    MGSF :=                                    { Tavaroiden ja palvelujen tuonti, mrd 2000, taso }
   +  0.5389    * QGDF                         { Bruttokansantuote, mrd 2000 }
   -  242.2     * CNST                         { vakiotermi }
   -  49.92     * MGSP                         { Tuontihinnat, 2000=1 }
      ;
{ F  2558 (2,30)        t  RR 0.9942 DW 0.81  SD   9.98 Ro 0.59  (1971-2003)}

end;

begin
  { Yhtalot toistetaan, kunnes vuoden t arvot eivät enää muutu. }
end.
