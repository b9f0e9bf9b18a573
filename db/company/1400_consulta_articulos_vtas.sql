-- The article search of the purchase and sales windows.
--
-- * The words come wrapped as '%word%' (a literal '%', '_' or '\' inside
--   escaped with '\'), absent ones empty; every word given
--   must appear in the chosen column (0 code, 1 description, 2 short
--   description, 3 any barcode of the article), without regard to case.
--   Without the any-position flag ('S') the first word must start the
--   column; the others may stand anywhere, so "TOR HEX" finds "TORNILLO
--   HEXAGONAL" both ways.
-- * Mode 'C' leaves out inactive articles (state 'I'); 'S' lists them too.
-- * REF is the article's first barcode, EXISTEN its stock in every
--   warehouse up to the date (annulled movements count for nothing), PRECIO
--   its base price.
-- * The module is received for the sales side, which filters by it; the
--   purchase side lists every article.

SET TERM ^ ;

CREATE PROCEDURE CONSULTA_ARTICULOS_VTAS (
    FECHA DATE, MODO VARCHAR(1), MODULO VARCHAR(20), PALABRA1 VARCHAR(80),
    CUALQUIERA VARCHAR(1), INDICE INTEGER,
    PALABRA2 VARCHAR(80), PALABRA3 VARCHAR(80), PALABRA4 VARCHAR(80), PALABRA5 VARCHAR(80))
RETURNS (CODIGO VARCHAR(15), DES VARCHAR(60), REF VARCHAR(15), GRUPO VARCHAR(30),
         MARCA VARCHAR(30), UNIDAD VARCHAR(8), ESTADO VARCHAR(1), IVA NUMERIC(15,4),
         EXISTEN NUMERIC(15,4), PRECIO NUMERIC(15,2), CLASE VARCHAR(1))
AS
DECLARE VARIABLE P1 VARCHAR(80);
DECLARE VARIABLE P2 VARCHAR(80);
DECLARE VARIABLE P3 VARCHAR(80);
DECLARE VARIABLE P4 VARCHAR(80);
DECLARE VARIABLE P5 VARCHAR(80);
BEGIN
    P1 = UPPER(COALESCE(NULLIF(PALABRA1, ''), '%'));
    IF (COALESCE(CUALQUIERA, 'N') <> 'S' AND P1 STARTING WITH '%' AND CHAR_LENGTH(P1) > 1) THEN
        P1 = SUBSTRING(P1 FROM 2);
    P2 = UPPER(COALESCE(NULLIF(PALABRA2, ''), '%'));
    P3 = UPPER(COALESCE(NULLIF(PALABRA3, ''), '%'));
    P4 = UPPER(COALESCE(NULLIF(PALABRA4, ''), '%'));
    P5 = UPPER(COALESCE(NULLIF(PALABRA5, ''), '%'));
    FOR SELECT A.ARTI_COD, A.ARTI_DES, G.GRUP_NOM, M.MARC_NOM, A.ARTI_UNIDAD, A.ESAR_COD,
               T.TAIV_PORC, A.ARTI_PRECIO, A.ARTI_CLASE
          FROM ARTICULO A
          LEFT JOIN GRUPO G ON G.GRUP_COD = A.GRUP_COD
          LEFT JOIN MARCAS M ON M.MARC_COD = A.MARC_COD
          LEFT JOIN TARIFA_IVA T ON T.TAIV_COD = A.TAIV_COD
         WHERE (:MODO = 'S' OR COALESCE(A.ESAR_COD, 'A') <> 'I')
           AND ((:INDICE = 3 AND EXISTS (
                    SELECT 1 FROM BARRAS_ARTICULO B
                     WHERE B.ARTI_COD = A.ARTI_COD
                       AND UPPER(B.COBA_COD) LIKE :P1 ESCAPE '\' AND UPPER(B.COBA_COD) LIKE :P2 ESCAPE '\'
                       AND UPPER(B.COBA_COD) LIKE :P3 ESCAPE '\' AND UPPER(B.COBA_COD) LIKE :P4 ESCAPE '\'
                       AND UPPER(B.COBA_COD) LIKE :P5 ESCAPE '\'))
             OR (:INDICE <> 3 AND
                 UPPER(COALESCE(CASE :INDICE WHEN 0 THEN A.ARTI_COD WHEN 2 THEN A.ARTI_DESCORTA
                                ELSE A.ARTI_DES END, '')) LIKE :P1 ESCAPE '\'
                 AND (:P2 = '%' OR UPPER(CASE :INDICE WHEN 0 THEN A.ARTI_COD WHEN 2 THEN A.ARTI_DESCORTA
                                         ELSE A.ARTI_DES END) LIKE :P2 ESCAPE '\')
                 AND (:P3 = '%' OR UPPER(CASE :INDICE WHEN 0 THEN A.ARTI_COD WHEN 2 THEN A.ARTI_DESCORTA
                                         ELSE A.ARTI_DES END) LIKE :P3 ESCAPE '\')
                 AND (:P4 = '%' OR UPPER(CASE :INDICE WHEN 0 THEN A.ARTI_COD WHEN 2 THEN A.ARTI_DESCORTA
                                         ELSE A.ARTI_DES END) LIKE :P4 ESCAPE '\')
                 AND (:P5 = '%' OR UPPER(CASE :INDICE WHEN 0 THEN A.ARTI_COD WHEN 2 THEN A.ARTI_DESCORTA
                                         ELSE A.ARTI_DES END) LIKE :P5 ESCAPE '\')))
          INTO :CODIGO, :DES, :GRUPO, :MARCA, :UNIDAD, :ESTADO, :IVA, :PRECIO, :CLASE
    DO BEGIN
        REF = NULL;
        SELECT MIN(COBA_COD) FROM BARRAS_ARTICULO WHERE ARTI_COD = :CODIGO INTO :REF;
        SELECT COALESCE(SUM(MOAR_CANTENT - MOAR_CANTSAL), 0) FROM MOVIMIENTO_ARTICULO
         WHERE ARTI_COD = :CODIGO AND MOAR_FECHA <= :FECHA AND COALESCE(MOAR_ANULADO, 'N') <> 'S'
          INTO :EXISTEN;
        SUSPEND;
    END
END^

SET TERM ; ^
