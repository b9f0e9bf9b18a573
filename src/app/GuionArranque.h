#pragma once
// What the screenshot and process scripts ask of a started module, read from
// the environment once signed in:
//   NORVALE_ABRIR=<route>[,<route>...]  opens routes (navegacion/Rutas.cpp);
//   NORVALE_MAXIMIZAR=1                 maximises the active window;
//   NORVALE_TECLAS=<key>[,<key>...]     types keys ("F4", "Alt+Down") into
//                                       whatever has the focus then;
//   NORVALE_CAPTURA=<file.png>          leaves a picture of the screen (the
//                                       open dialogs and pop-ups included)
//                                       and ends;
//   NORVALE_SALIR_TRAS_INGRESO=1        ends right after signing in.

class Tfprincipal;

void siga_guion_arranque(Tfprincipal& principal);
