{ VemlaPM-EN.pas: the Orso model as a program text }
{ Written by vemla-estimate from the model's coefficients; do not edit by
  hand.
  The model is solved year by year by Gauss-Seidel iteration: the
  equations are computed in this order, and each uses the new values of
  the variables computed before it. Six behavioural equations
  (consumption, investment, exports, imports, prices, wages) have
  alternative theories; each theory is an equation of its own below, and
  the model computes the one chosen.
  Equation header: number, colon and the variables of the equation. A
  definition's header has an equals sign and the terms with their signs,
  a behavioural equation's header the dependent variable and the terms.
  After a symbol, # = natural logarithm, % = percentage change from the
  previous year, 1 = value of the previous year, 2 = value two years
  back; CNST = constant term; g(x) = percentage change of x from the
  previous year.
  An estimated equation ends with the statistics of its regression
  (VemlaReg-EN.txt). }

program Orso;

procedure Equations(t: Year);
begin

{  1: CETC=+CETP*CETF }
    CETC := CETP * CETF;                       { Total consumption, bn curr. }
{ F  not estimated: definition }

{  2: CETF=+CEPF+CEGF }
    CETF := CEPF + CEGF;                       { Total consumption, bn 2000 }
{ F  not estimated: definition }

{  3: CEGC=+CEGF*CEGP }
    CEGC := CEGF * CEGP;                       { Public consumption, bn curr. }
{ F  not estimated: definition }

{  4: CEGF=+CELF+CECF }
    CEGF := CELF + CECF;                       { Public consumption, bn 2000 }
{ F  not estimated: definition }

{  5: CEPC=+CETC-CEGC }
    CEPC := CETC - CEGC;                       { Private consumption, bn curr. }
{ F  not estimated: definition }

{  6: CENC=+CEGC-CESC }
    CENC := CEGC - CESC;                       { Public consumption net of sales, bn curr. }
{ F  not estimated: definition }

{  7: HWEF=+HWEC/CETP }
    HWEF := HWEC / CETP;                       { Real household wealth, bn 2000 }
{ F  not estimated: definition }

{  8: QGDF=+QSDF+CETF+IFTF+ISTF+FBTF }
    QGDF := QSDF + CETF + IFTF + ISTF + FBTF;  { Gross domestic product, bn 2000 }
{ F  not estimated: definition }

{  9: QSDC=+QGDC-CETC-IFTC-ISTC-FBTC }
    QSDC := QGDC - CETC - IFTC - ISTC - FBTC;  { Statistical discrepancy, bn curr. }
{ F  not estimated: definition }

{ 10: EPRT=+ETOT-EPUT }
    EPRT := ETOT - EPUT;                       { Private sector employment, 1000 pers }
{ F  not estimated: definition }

{ 11: FBTC=+XGSC-MGSC }
    FBTC := XGSC - MGSC;                       { Trade balance, bn curr. }
{ F  not estimated: definition }

{ 12: FBTF=+XGSF-MGSF }
    FBTF := XGSF - MGSF;                       { Net exports, bn 2000 }
{ F  not estimated: definition }

{ 13: IFPC=+IFTC-IFGC }
    IFPC := IFTC - IFGC;                       { Private fixed investment, bn curr. }
{ F  not estimated: definition }

{ 14: IFTC=+IFTP*IFTF }
    IFTC := IFTP * IFTF;                       { Gross fixed capital formation, bn curr. }
{ F  not estimated: definition }

{ 15: IFNF=+IFTF-IFHF }
    IFNF := IFTF - IFHF;                       { Non-residential fixed investment, bn 2000 }
{ F  not estimated: definition }

{ 16: LPRF=+QPRF/ETOT }
    LPRF := QPRF / ETOT * 1000;                { Labour productivity, 1000/pers }
{ F  not estimated: definition }

{ 17: MGSC=+MGSF*MGSP }
    MGSC := MGSF * MGSP;                       { Imports of goods and services, bn curr. }
{ F  not estimated: definition }

{ 18: QGDC=+QGDP*QGDF }
    QGDC := QGDP * QGDF;                       { Gross domestic product, bn curr. }
{ F  not estimated: definition }

{ 19: YOSC=+QGDC-WPUC-YENC-WPRC+YOTC-KCFC-WSCC }
    YOSC := QGDC - WPUC - YENC - WPRC + YOTC - KCFC - WSCC; { Operating surplus, bn curr. }
{ F  not estimated: definition }

{ 20: YNFC=+QFCC+YRFC }
    YNFC := QFCC + YRFC;                       { National income at factor cost, bn curr. }
{ F  not estimated: definition }

{ 21: YNFF=+YNFC/YNFP }
    YNFF := YNFC / YNFP;                       { National income at factor cost, bn 2000 }
{ F  not estimated: definition }

{ 22: QFCC=+QGDC-TINC+TSUC }
    QFCC := QGDC - TINC + TSUC;                { GDP at factor cost, bn curr. }
{ F  not estimated: definition }

{ 23: QPRF=+YNFF-QPUF }
    QPRF := YNFF - QPUF;                       { Private sector output, bn 2000 }
{ F  not estimated: definition }

{ 24: TDIC=+TDRT*YTXC }
    TDIC := TDRT * YTXC / 100;                 { Direct taxes, bn curr. }
{ F  not estimated: definition }

{ 25: TINC=+TIRT*QGDC }
    TINC := TIRT * QGDC / 100;                 { Indirect taxes, bn curr. }
{ F  not estimated: definition }

{ 26: GEXC=+GTRC+CEGC+IFGC }
    GEXC := GTRC + CEGC + IFGC;                { Public expenditure, bn curr. }
{ F  not estimated: definition }

{ 27: GDEC=+GEXC-TDIC-TINC-GORC }
    GDEC := GEXC - TDIC - TINC - GORC;         { Public deficit, bn curr. }
{ F  not estimated: definition }

{ 28: ULCC=+WTOC/YNFF }
    ULCC := WTOC / YNFF;                       { Unit labour cost, ratio }
{ F  not estimated: definition }

{ 29: UNMN=+LFOT-ETOT }
    UNMN := LFOT - ETOT;                       { Unemployed, 1000 pers }
{ F  not estimated: definition }

{ 30: UNMT=+UNMN/LFOT }
    UNMT := UNMN / LFOT * 100;                 { Unemployment rate, % }
{ F  not estimated: definition }

{ 31: WPRC=+WAVC*EPRT }
    WPRC := WAVC * EPRT / 1000;                { Private sector wage bill, bn curr. }
{ F  not estimated: definition }

{ 32: WDRT=+WAVC-WNGP }  { % percentage changes }
    WDRT := g(WAVC) - g(WNGP);                 { Wage drift, %-points }
{ F  not estimated: definition }

{ 33: WTOC=+WPRC+WPUC }
    WTOC := WPRC + WPUC;                       { Total wage bill, bn curr. }
{ F  not estimated: definition }

{ 34: YGDC=+KCFC+YNDC }
    YGDC := KCFC + YNDC;                       { Gross national disposable income, bn curr. }
{ F  not estimated: definition }

{ 35: YGDF=+KCFF+YNDF }
    YGDF := KCFF + YNDF;                       { Gross national disposable income, bn 2000 }
{ F  not estimated: definition }

{ 36: YNDC=+SNNC+CETC }
    YNDC := SNNC + CETC;                       { Net national disposable income, bn curr. }
{ F  not estimated: definition }

{ 37: YNDF=+YNDC/CETP }
    YNDF := YNDC / CETP;                       { Net national disposable income, bn 2000 }
{ F  not estimated: definition }

{ 38: YHDC=+YNDC-TDIC }
    YHDC := YNDC - TDIC;                       { Disposable income after direct taxes, bn curr. }
{ F  not estimated: definition }

{ 39: YHDF=+YHDC/CETP }
    YHDF := YHDC / CETP;                       { Disposable income after direct taxes, bn 2000 }
{ F  not estimated: definition }

{ 40: QGNC=+QGDC+YRWC }
    QGNC := QGDC + YRWC;                       { Gross national income, bn curr. }
{ F  not estimated: definition }

{ 41: QGNF=+QGDF+YRWF }
    QGNF := QGDF + YRWF;                       { Gross national income, bn 2000 }
{ F  not estimated: definition }

{ 42: YTXC=+YNDC-YUTC }
    YTXC := YNDC - YUTC;                       { Taxable income, bn curr. }
{ F  not estimated: definition }

{ 43: QNNF=+QGNF-KCFF }
    QNNF := QGNF - KCFF;                       { Net national product, bn 2000 }
{ F  not estimated: definition }

{ 44: XGSC=+XGSP*XGSF }
    XGSC := XGSP * XGSF;                       { Exports of goods and services, bn curr. }
{ F  not estimated: definition }

{ 45: XPUC=+XGSP/ULCC }
    XPUC := XGSP / ULCC;                       { Export price / unit labour cost, ratio }
{ F  not estimated: definition }

{ 46: FBAC=+FBTC/QGDC }
    FBAC := FBTC / QGDC * 100;                 { Trade balance relative to GDP, % of GDP }
{ F  not estimated: definition }

{ 47: KCFC KCFC1 CNST }  { KCFC-E }
    KCFC :=                                    { Consumption of fixed capital, bn curr., level }
   +  0.9916    * KCFC1                        { Consumption of fixed capital, bn curr., t-1 }
   +  8.339     * CNST                         { constant term }
      ;
{ F  5917 (1,30)        t  RR 0.9950 DW 2.07  SD   4.31 Ro-0.04  (1972-2003)}

{ 48: XGSF# XPUC# QGEF# CNST }  { XGSF-T1  Theory 1/3: Exports: price competitiveness and world demand }
    XGSF# :=                                   { Exports of goods and services, bn 2000, log }
   +  1.06      * XPUC#                        { Export price / unit labour cost, ratio }
   +  2.366     * QGEF#                        { OECD output (export markets), 100 bn $ }
   -  7.897     * CNST                         { constant term }
      ;
{ F  4423 (2,30)        t  RR 0.9966 DW 1.35  SD 0.0291 Ro 0.22  (1971-2003)}

{ 49: XGSF XGSF1 CNST UNMT XPUC }  { XGSF-T2  Theory 2/3: Exports: competitiveness, domestic slack and lag }
    XGSF :=                                    { Exports of goods and services, bn 2000, level }
   +  1.057     * XGSF1                        { Exports of goods and services, bn 2000, t-1 }
   -  89.71     * CNST                         { constant term }
   +  1.96      * UNMT                         { Unemployment rate, % }
   +  19.43     * XPUC                         { Export price / unit labour cost, ratio }
      ;
{ F 965.9 (3,28)        t  RR 0.9904 DW 2.29  SD   14.9 Ro-0.15  (1972-2003)}

{ 50: XGSF# XPUC# QGEF# XGSF#1 CNST }  { XGSF-T3;  Theory 3/3: Exports: competitiveness, world demand and lag }
    XGSF# :=                                   { Exports of goods and services, bn 2000, log }
   +  0.5122    * XPUC#                        { Export price / unit labour cost, ratio }
   +  0.6208    * QGEF#                        { OECD output (export markets), 100 bn $ }
   +  0.7723    * XGSF#1                       { Exports of goods and services, bn 2000, t-1 }
   -  2.539     * CNST                         { constant term }
      ;
{ F  3482 (3,28)        t  RR 0.9973 DW 1.69  SD 0.0256 Ro 0.15  (1972-2003)}

{ 51: WAVC# WNGP# LPRF# QGDP# CNST UNMN# }  { WAVC-T1  Theory 1/3: Wages: negotiated wages, prices and unemployment }
    WAVC# :=                                   { Average annual wage, 1000/pers, log }
   +  0.1916    * WNGP#                        { Negotiated wage index, index }
   +  0.03302   * LPRF#                        { Labour productivity, 1000/pers }
   +  1.14      * QGDP#                        { GDP price index, 2000=1 }
   +  5.159     * CNST                         { constant term }
   -  0.01878   * UNMN#                        { Unemployed, 1000 pers }
      ;
{ F 44121 (4,28)        t  RR 0.9998 DW 1.91  SD 0.0099 Ro 0.04  (1971-2003)}

{ 52: WAVC# LPRF# QGDP# CNST UNMN# }  { WAVC-T2  Theory 2/3: Wages: prices, productivity and unemployment }
    WAVC# :=                                   { Average annual wage, 1000/pers, log }
   +  0.1055    * LPRF#                        { Labour productivity, 1000/pers }
   +  1.295     * QGDP#                        { GDP price index, 2000=1 }
   +  4.959     * CNST                         { constant term }
   -  0.01576   * UNMN#                        { Unemployed, 1000 pers }
      ;
{ F 39989 (3,29)        t  RR 0.9998 DW 2.03  SD 0.0120 Ro-0.02  (1971-2003)}

{ 53: WAVC# LPRF# WNGP# QGDP# CNST }  { WAVC-T3;  Theory 3/3: Wages: negotiated wages and prices }
    WAVC# :=                                   { Average annual wage, 1000/pers, log }
   +  0.00046   * LPRF#                        { Labour productivity, 1000/pers }
   +  0.146     * WNGP#                        { Negotiated wage index, index }
   +  1.192     * QGDP#                        { GDP price index, 2000=1 }
   +  5.319     * CNST                         { constant term }
      ;
{ F 60468 (3,29)        t  RR 0.9998 DW 1.94  SD 0.0098 Ro 0.03  (1971-2003)}

{ 54: IFTF YNFF CNST KSTF1 KSTF2 KPRT1 }  { IFTF-T1  Theory 1/4: Investment: accelerator and profitability }
    IFTF :=                                    { Gross fixed capital formation, bn 2000, level }
   +  0.1322    * YNFF                         { National income at factor cost, bn 2000 }
   +  55.04     * CNST                         { constant term }
   +  5.543     * KSTF1                        { Capital stock, bn 2000, t-1 }
   -  5.855     * KSTF2                        { Capital stock, bn 2000, t-2 }
   +  3.247     * KPRT1                        { Business profitability, %, t-1 }
      ;
{ F 179.2 (4,26)        t  RR 0.9650 DW 1.73  SD   6.00 Ro 0.12  (1973-2003)}

{ 55: IFTF YNFF CNST KSTF1 KSTF2 }  { IFTF-T2  Theory 2/4: Investment: accelerator }
    IFTF :=                                    { Gross fixed capital formation, bn 2000, level }
   +  0.114     * YNFF                         { National income at factor cost, bn 2000 }
   +  49.86     * CNST                         { constant term }
   +  6.293     * KSTF1                        { Capital stock, bn 2000, t-1 }
   -  6.504     * KSTF2                        { Capital stock, bn 2000, t-2 }
      ;
{ F 233.0 (3,27)        t  RR 0.9628 DW 1.47  SD   6.07 Ro 0.24  (1973-2003)}

{ 56: IFTF YNFF1 CNST KSTF2 KPRT1 }  { IFTF-T3  Theory 3/4: Investment: lagged demand and profitability }
    IFTF :=                                    { Gross fixed capital formation, bn 2000, level }
   +  0.1921    * YNFF1                        { National income at factor cost, bn 2000, t-1 }
   +  183.1     * CNST                         { constant term }
   -  0.6466    * KSTF2                        { Capital stock, bn 2000, t-2 }
   +  5.376     * KPRT1                        { Business profitability, %, t-1 }
      ;
{ F  51.7 (3,27)        t  RR 0.8516 DW 1.37  SD   12.1 Ro 0.30  (1973-2003)}

{ 57: IFTF YNFF1 CNST KSTF2 }  { IFTF-T4;  Theory 4/4: Investment: lagged demand }
    IFTF :=                                    { Gross fixed capital formation, bn 2000, level }
   +  0.167     * YNFF1                        { National income at factor cost, bn 2000, t-1 }
   +  204.2     * CNST                         { constant term }
   -  0.5273    * KSTF2                        { Capital stock, bn 2000, t-2 }
      ;
{ F  69.4 (2,28)        t  RR 0.8321 DW 1.41  SD   12.7 Ro 0.29  (1973-2003)}

{ 58: KSTF KSTF1 IFTF }
    KSTF :=                                    { Capital stock, bn 2000, level }
   +  0.973     * KSTF1                        { Capital stock, bn 2000, t-1 }
   +  0.1157    * IFTF                         { Gross fixed capital formation, bn 2000 }
      ;
{ F  not estimated: fixed coefficients }

{ 59: ETOT# YNFF# ETOT#1 CNST KSTF# }  { ETOT-E }
    ETOT# :=                                   { Employment, 1000 pers, log }
   +  0.3282    * YNFF#                        { National income at factor cost, bn 2000 }
   +  0.7029    * ETOT#1                       { Employment, 1000 pers, t-1 }
   +  2.214     * CNST                         { constant term }
   -  0.3785    * KSTF#                        { Capital stock, bn 2000 }
      ;
{ F  2802 (3,28)        t  RR 0.9967 DW 1.75  SD 0.0058 Ro 0.11  (1972-2003)}

{ 60: QGDP# LPRF# MGSP# WAVC# CNST }  { QGDP-T1  Theory 1/2: Prices: wages, import prices and productivity }
    QGDP# :=                                   { GDP price index, 2000=1, log }
   +  0.1213    * LPRF#                        { Labour productivity, 1000/pers }
   +  0.1962    * MGSP#                        { Import prices, 2000=1 }
   +  0.6053    * WAVC#                        { Average annual wage, 1000/pers }
   -  4.082     * CNST                         { constant term }
      ;
{ F 49124 (3,29)        t  RR 0.9998 DW 1.98  SD 0.0082 Ro 0.01  (1971-2003)}

{ 61: QGDP% MGSP% WAVC% QGDP%1 CNST LPRF% }  { QGDP-T2;  Theory 2/2: Prices: cost changes and inflation inertia }
    QGDP% :=                                   { GDP price index, 2000=1, % change }
   +  0.187     * MGSP%                        { Import prices, 2000=1 }
   +  0.4267    * WAVC%                        { Average annual wage, 1000/pers }
   +  0.1689    * QGDP%1                       { GDP price index, 2000=1, t-1 }
   +  0.9911    * CNST                         { constant term }
   -  0.2194    * LPRF%                        { Labour productivity, 1000/pers }
      ;
{ F  94.0 (4,26)        t  RR 0.9353 DW 2.44  SD   1.11 Ro-0.26  (1973-2003)}

{ 62: YNFP# LPRF# MGSP# WAVC# CNST }  { YNFP-E }
    YNFP# :=                                   { Factor income price index, 2000=1, log }
   +  0.08915   * LPRF#                        { Labour productivity, 1000/pers }
   +  0.3458    * MGSP#                        { Import prices, 2000=1 }
   +  0.4394    * WAVC#                        { Average annual wage, 1000/pers }
   -  2.981     * CNST                         { constant term }
      ;
{ F 150481 (3,29)       t  RR 0.9999 DW 2.24  SD 0.0042 Ro-0.13  (1971-2003)}

{ 63: CETP# LPRF# MGSP# WAVC# CNST }  { CETP-E }
    CETP# :=                                   { Consumption price index, 2000=1, log }
   +  0.3393    * LPRF#                        { Labour productivity, 1000/pers }
   +  0.3331    * MGSP#                        { Import prices, 2000=1 }
   +  0.4394    * WAVC#                        { Average annual wage, 1000/pers }
   -  4.503     * CNST                         { constant term }
      ;
{ F 62563 (3,29)        t  RR 0.9998 DW 2.12  SD 0.0070 Ro-0.06  (1971-2003)}

{ 64: CEGP# LPRF# WAVC# CNST }  { CEGP-E }
    CEGP# :=                                   { Public consumption price index, 2000=1, log }
   +  0.2207    * LPRF#                        { Labour productivity, 1000/pers }
   +  0.8322    * WAVC#                        { Average annual wage, 1000/pers }
   -  5.947     * CNST                         { constant term }
      ;
{ F 28824 (2,30)        t  RR 0.9995 DW 2.07  SD 0.0154 Ro-0.05  (1971-2003)}

{ 65: IFTP# MGSP# WAVC# IFTP#1 CNST }  { IFTP-E }
    IFTP# :=                                   { Investment price index, 2000=1, log }
   +  0.1071    * MGSP#                        { Import prices, 2000=1 }
   +  0.1561    * WAVC#                        { Average annual wage, 1000/pers }
   +  0.6621    * IFTP#1                       { Investment price index, 2000=1, t-1 }
   -  0.8539    * CNST                         { constant term }
      ;
{ F 37109 (3,28)        t  RR 0.9997 DW 2.12  SD 0.0083 Ro-0.07  (1972-2003)}

{ 66: YENC% YNFP% YNFF% CNST WAVC% }  { YENC-E }
    YENC% :=                                   { Entrepreneurial income, bn curr., % change }
   +  2.38      * YNFP%                        { Factor income price index, 2000=1 }
   +  1.741     * YNFF%                        { National income at factor cost, bn 2000 }
   +  8.645     * CNST                         { constant term }
   -  2.349     * WAVC%                        { Average annual wage, 1000/pers }
      ;
{ F  72.3 (3,28)        t  RR 0.8857 DW 1.91  SD   2.28 Ro 0.01  (1972-2003)}

{ 67: CEPF CEPF1 CNST YHDF HWEF }  { CEPF-T1  Theory 1/5: Consumption: income, wealth and lag }
    CEPF :=                                    { Private consumption, bn 2000, level }
   +  0.6067    * CEPF1                        { Private consumption, bn 2000, t-1 }
   +  13.32     * CNST                         { constant term }
   +  0.287     * YHDF                         { Disposable income after direct taxes, bn 2000 }
   +  0.3549    * HWEF                         { Real household wealth, bn 2000 }
      ;
{ F  7841 (3,28)        t  RR 0.9988 DW 1.82  SD   5.20 Ro 0.05  (1972-2003)}

{ 68: CEPF CEPF1 CNST YHDF }  { CEPF-T2  Theory 2/5: Consumption: income and lag }
    CEPF :=                                    { Private consumption, bn 2000, level }
   +  0.6654    * CEPF1                        { Private consumption, bn 2000, t-1 }
   +  3.29      * CNST                         { constant term }
   +  0.2829    * YHDF                         { Disposable income after direct taxes, bn 2000 }
      ;
{ F 10876 (2,29)        t  RR 0.9987 DW 1.83  SD   5.40 Ro 0.06  (1972-2003)}

{ 69: CEPF CEPF1 CNST YHDF UNMT }  { CEPF-T3  Theory 3/5: Consumption: income, unemployment and lag }
    CEPF :=                                    { Private consumption, bn 2000, level }
   +  0.5803    * CEPF1                        { Private consumption, bn 2000, t-1 }
   +  0.73      * CNST                         { constant term }
   +  0.3409    * YHDF                         { Disposable income after direct taxes, bn 2000 }
   +  1.209     * UNMT                         { Unemployment rate, % }
      ;
{ F  7410 (3,28)        t  RR 0.9987 DW 1.75  SD   5.35 Ro 0.10  (1972-2003)}

{ 70: CEPF YHDF CNST }  { CEPF-T4  Theory 4/5: Consumption: income only (Keynesian) }
    CEPF :=                                    { Private consumption, bn 2000, level }
   +  0.7533    * YHDF                         { Disposable income after direct taxes, bn 2000 }
   +  45.14     * CNST                         { constant term }
      ;
{ F  2185 (1,31)        t  RR 0.9860 DW 0.34  SD   17.7 Ro 0.82  (1971-2003)}

{ 71: CEPF YHDF CNST UNMT }  { CEPF-T5;  Theory 5/5: Consumption: income and unemployment }
    CEPF :=                                    { Private consumption, bn 2000, level }
   +  0.7452    * YHDF                         { Disposable income after direct taxes, bn 2000 }
   +  15.94     * CNST                         { constant term }
   +  4.462     * UNMT                         { Unemployment rate, % }
      ;
{ F  2139 (2,30)        t  RR 0.9930 DW 0.57  SD   12.7 Ro 0.71  (1971-2003)}

{ 72: MGSF MGSF1 CNST QGDF }  { MGSF-T1  Theory 1/2: Imports: output and lag }
    MGSF :=                                    { Imports of goods and services, bn 2000, level }
   +  0.6762    * MGSF1                        { Imports of goods and services, bn 2000, t-1 }
   -  91.43     * CNST                         { constant term }
   +  0.182     * QGDF                         { Gross domestic product, bn 2000 }
      ;
{ F  9132 (2,29)        t  RR 0.9984 DW 1.08  SD   5.12 Ro 0.45  (1972-2003)}

{ 73: MGSF QGDF CNST MGSP }  { MGSF-T2;  Theory 2/2: Imports: output and import prices }
    MGSF :=                                    { Imports of goods and services, bn 2000, level }
   +  0.5389    * QGDF                         { Gross domestic product, bn 2000 }
   -  242.2     * CNST                         { constant term }
   -  49.92     * MGSP                         { Import prices, 2000=1 }
      ;
{ F  2558 (2,30)        t  RR 0.9942 DW 0.81  SD   9.98 Ro 0.59  (1971-2003)}

end;

begin
  { Equations is repeated until the values of year t no longer change. }
end.
