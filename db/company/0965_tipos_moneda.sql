-- Currency 0 is the local currency; 1 is the usual foreign currency of
-- imports and the default for exchange rates.
INSERT INTO TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) VALUES (0, 'PESO COLOMBIANO');
INSERT INTO TIPOS_MONEDA (TIMO_COD, TIMO_NOMBRE) VALUES (1, 'DOLAR AMERICANO');
