#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes resources/DefaultUnits.plist, the units every unit table starts with.

The file has the form of Units.plist (docs/formats.md): an array of data
items, each a keyed archive of one MJMeasurementUnit. Run it after changing
the table below and commit the result.

Volumes are US customary, weights avoirdupois, both by their exact
definitions rounded to six significant figures. Each unit converts in one
step to the one unit of the other system named here; the metric units
convert by the exact reciprocal of the figure of the unit they lead to, so
fl oz -> ml -> fl oz and oz -> g -> oz come back where they started.
"""

import pathlib
import plistlib
from fractions import Fraction

IMPERIAL, METRIC, NO_SYSTEM = 0, 1, 3

ML_PER_FL_OZ = Fraction("29.5735")
ML_PER_QUART = Fraction("946.353")
G_PER_OZ = Fraction("28.3495")
G_PER_LB = Fraction("453.592")

# name, plural, system, synonyms, abbreviations (the first is the one shown),
# and (amount, unit) of the other system, or None.
UNITS = [
    ("teaspoon", "teaspoons", IMPERIAL, ["teaspoonful", "teaspoonfuls"],
     ["tsp", "t", "tsps", "tsp.", "ts"], (Fraction("4.92892"), "millilitre")),
    ("tablespoon", "tablespoons", IMPERIAL, ["tablespoonful", "tablespoonfuls"],
     ["tbsp", "Tbsp", "T", "tbs", "Tbs", "Tb", "TB", "tbl", "tb", "tbsp.", "Tbsp.", "tbsps"],
     (Fraction("14.7868"), "millilitre")),
    ("fluid ounce", "fluid ounces", IMPERIAL, ["fluid oz"],
     ["fl oz", "fl. oz.", "fl.oz.", "floz"], (ML_PER_FL_OZ, "millilitre")),
    ("cup", "cups", IMPERIAL, ["cupful", "cupfuls"], ["c", "C", "c."], (Fraction("236.588"), "millilitre")),
    ("pint", "pints", IMPERIAL, [], ["pt", "pts", "pt."], (Fraction("473.176"), "millilitre")),
    ("quart", "quarts", IMPERIAL, [], ["qt", "qts", "qt."], (ML_PER_QUART, "millilitre")),
    ("gallon", "gallons", IMPERIAL, [], ["gal", "gals", "gal."], (Fraction("3.78541"), "litre")),
    ("ounce", "ounces", IMPERIAL, [], ["oz", "oz.", "ozs"], (G_PER_OZ, "gram")),
    ("pound", "pounds", IMPERIAL, [], ["lb", "lbs", "lb.", "lbs."], (G_PER_LB, "gram")),

    ("millilitre", "millilitres", METRIC, ["milliliter", "milliliters"],
     ["ml", "mL", "ml."], (1 / ML_PER_FL_OZ, "fluid ounce")),
    ("litre", "litres", METRIC, ["liter", "liters"], ["l", "L", "ltr"],
     (1000 / ML_PER_QUART, "quart")),
    ("gram", "grams", METRIC, ["gramme", "grammes"], ["g", "g.", "gm", "gms"], (1 / G_PER_OZ, "ounce")),
    ("kilogram", "kilograms", METRIC, ["kilogramme", "kilogrammes", "kilo", "kilos"],
     ["kg", "kgs", "kg."], (1000 / G_PER_LB, "pound")),

    ("pinch", "pinches", NO_SYSTEM, [], [], None),
    ("dash", "dashes", NO_SYSTEM, [], [], None),
    ("drop", "drops", NO_SYSTEM, [], [], None),
    ("clove", "cloves", NO_SYSTEM, [], [], None),
    ("can", "cans", NO_SYSTEM, ["tin", "tins"], [], None),
    ("package", "packages", NO_SYSTEM, ["packet", "packets"], ["pkg", "pkgs"], None),
    ("slice", "slices", NO_SYSTEM, [], [], None),
    ("piece", "pieces", NO_SYSTEM, [], ["pc", "pcs"], None),
    ("stick", "sticks", NO_SYSTEM, [], [], None),
    ("bunch", "bunches", NO_SYSTEM, [], [], None),
    ("sprig", "sprigs", NO_SYSTEM, [], [], None),
    ("handful", "handfuls", NO_SYSTEM, [], [], None),
]


def fraction_object(value):
    whole = value.numerator // value.denominator
    rest = value - whole
    for part in (whole, rest.numerator, rest.denominator):
        assert -2**31 <= part < 2**31, value
    return {"$class": "FractionNumber", "integerPart": whole,
            "numerator": rest.numerator, "denominator": rest.denominator}


def unit_strings(texts):
    return [{"$class": "MJUnitString", "unit": text} for text in texts]


def archive(unit):
    name, plural, system, synonyms, abbreviations, conversion = unit
    obj = {
        "$class": "MJMeasurementUnit",
        "unit": name,
        "unitSynonyms": unit_strings(synonyms),
        "pluralUnit": plural,
        "abbreviatedUnits": unit_strings(abbreviations),
        "convertedAmount": fraction_object(conversion[0] if conversion else Fraction(0)),
        "measurementSystem": system,
    }
    if conversion:
        obj["convertedUnit"] = conversion[1]
    return plistlib.dumps({"$archiver": "MarjolenKeyedArchive", "$version": 1, "$root": obj})


def check(units):
    seen = {}
    names = {u[0] for u in units}
    for name, plural, _, synonyms, abbreviations, conversion in units:
        for key in [name, plural, *synonyms, *abbreviations]:
            assert key not in seen, f"{key} claimed by {seen[key]} and {name}"
            seen[key] = name
        assert conversion is None or conversion[1] in names, name


def main():
    check(UNITS)
    target = pathlib.Path(__file__).resolve().parent.parent / "resources" / "DefaultUnits.plist"
    target.write_bytes(plistlib.dumps([archive(unit) for unit in UNITS]))


if __name__ == "__main__":
    main()
