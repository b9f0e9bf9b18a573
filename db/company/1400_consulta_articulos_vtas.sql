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
DECLARE VARIABLE N INTEGER;
DECLARE VARIABLE P VARCHAR(80);
BEGIN
    -- Each word back to the text typed: its wrapping and escapes taken off,
    -- since CONTAINING (case-insensitive, and faster than UPPER with LIKE
    -- on every row) and STARTING WITH take it as it is.
    N = 1;
    WHILE (N <= 5) DO BEGIN
        P = COALESCE(DECODE(N, 1, PALABRA1, 2, PALABRA2, 3, PALABRA3, 4, PALABRA4, PALABRA5), '');
        IF (P STARTING WITH '%') THEN P = SUBSTRING(P FROM 2);
        IF (CHAR_LENGTH(P) > 0 AND RIGHT(P, 1) = '%' AND RIGHT(P, 2) <> '\%') THEN
            P = LEFT(P, CHAR_LENGTH(P) - 1);
        P = REPLACE(REPLACE(REPLACE(P, '\%', '%'), '\_', '_'), '\\', '\');
        IF (N = 1) THEN P1 = UPPER(P);
        ELSE IF (N = 2) THEN P2 = P;
        ELSE IF (N = 3) THEN P3 = P;
        ELSE IF (N = 4) THEN P4 = P;
        ELSE P5 = P;
        N = N + 1;
    END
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
                       AND (:P1 = '' OR IIF(:CUALQUIERA = 'S', B.COBA_COD CONTAINING :P1,
                                            UPPER(B.COBA_COD) STARTING WITH :P1))
                       AND B.COBA_COD CONTAINING :P2 AND B.COBA_COD CONTAINING :P3
                       AND B.COBA_COD CONTAINING :P4 AND B.COBA_COD CONTAINING :P5))
             OR (:INDICE <> 3 AND
                 (:P1 = '' OR IIF(:CUALQUIERA = 'S',
                                  DECODE(:INDICE, 0, A.ARTI_COD, 2, A.ARTI_DESCORTA, A.ARTI_DES) CONTAINING :P1,
                                  UPPER(DECODE(:INDICE, 0, A.ARTI_COD, 2, A.ARTI_DESCORTA, A.ARTI_DES))
                                      STARTING WITH :P1))
                 AND (:P2 = '' OR DECODE(:INDICE, 0, A.ARTI_COD, 2, A.ARTI_DESCORTA, A.ARTI_DES) CONTAINING :P2)
                 AND (:P3 = '' OR DECODE(:INDICE, 0, A.ARTI_COD, 2, A.ARTI_DESCORTA, A.ARTI_DES) CONTAINING :P3)
                 AND (:P4 = '' OR DECODE(:INDICE, 0, A.ARTI_COD, 2, A.ARTI_DESCORTA, A.ARTI_DES) CONTAINING :P4)
                 AND (:P5 = '' OR DECODE(:INDICE, 0, A.ARTI_COD, 2, A.ARTI_DESCORTA, A.ARTI_DES) CONTAINING :P5)))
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
