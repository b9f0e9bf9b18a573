-- Master rows a new company needs before its first third party or article.

-- Identification types; TIID_CODIGO is the tax authority's numeric code.
-- "J" (legal person, identified by NIT) is the default of a new third party.
INSERT INTO TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) VALUES ('J', 'NIT', 31);
INSERT INTO TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) VALUES ('C', 'Cédula de ciudadanía', 13);
INSERT INTO TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) VALUES ('E', 'Cédula de extranjería', 22);
INSERT INTO TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) VALUES ('T', 'Tarjeta de identidad', 12);
INSERT INTO TIPO_ID (TIID_COD, TIID_NOM, TIID_CODIGO) VALUES ('P', 'Pasaporte', 41);

-- Countries with the tax authority's codes; 169 is the default of a new
-- third party.
INSERT INTO PAISES (PAIS_ID, PAIS_NOM) VALUES ('169', 'Colombia');
INSERT INTO PAISES (PAIS_ID, PAIS_NOM) VALUES ('850', 'Venezuela');
INSERT INTO PAISES (PAIS_ID, PAIS_NOM) VALUES ('239', 'Ecuador');
INSERT INTO PAISES (PAIS_ID, PAIS_NOM) VALUES ('589', 'Perú');
INSERT INTO PAISES (PAIS_ID, PAIS_NOM) VALUES ('580', 'Panamá');
INSERT INTO PAISES (PAIS_ID, PAIS_NOM) VALUES ('105', 'Brasil');
INSERT INTO PAISES (PAIS_ID, PAIS_NOM) VALUES ('249', 'Estados Unidos');

-- VAT rates; code 0 is the rate of a new article. The default accounts are
-- left for the company to fill in.
INSERT INTO TARIFA_IVA (TAIV_COD, TAIV_PORC) VALUES (0, 0);
INSERT INTO TARIFA_IVA (TAIV_COD, TAIV_PORC) VALUES (5, 5);
INSERT INTO TARIFA_IVA (TAIV_COD, TAIV_PORC) VALUES (19, 19);

-- Article states; "A" is the state of a new article.
INSERT INTO ESTADO_ARTICULO (ESAR_COD, ESAR_NOM) VALUES ('A', 'Activo');
INSERT INTO ESTADO_ARTICULO (ESAR_COD, ESAR_NOM) VALUES ('N', 'No Vender');
INSERT INTO ESTADO_ARTICULO (ESAR_COD, ESAR_NOM) VALUES ('I', 'Inactivo');
