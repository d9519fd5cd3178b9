"""Links leave the game through the system's opener: here a stand-in on the
PATH that writes down what it was given. Before any link leaves, the adult
check asks its question in words; the test reads it from the trace, as a
grown-up reads it from the screen, and answers on the keypad with real taps."""

import os
import re
import unittest

from kidcare_program import Game, WindowTest, locate, write_recording

FRAME = 1 / 60
SIZE = (1280, 720)
KEYS = "AdultCheck/Panel/Entry/Keys/"
CANCEL = "AdultCheck/Panel/Cancel"

ONES = ["", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
        "eighteen", "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]


def number(words):
    """ "two thousand four hundred and seventy" -> 2470, "fifty-six" -> 56."""
    total = part = 0
    for word in words.replace("-", " ").split():
        if word == "and":
            continue
        if word == "thousand":
            total, part = total + 1000 * part, 0
        elif word == "hundred":
            part *= 100
        elif word in ONES:
            part += ONES.index(word)
        elif word in TENS:
            part += 10 * TENS.index(word)
        else:
            raise AssertionError(f"not a number word: {word!r} in {words!r}")
    return total + part


def answer(question):
    m = re.fullmatch(r"Grown-ups: what is (.+) plus (.+)\?", question)
    if not m:
        raise AssertionError(f"not the adult check's question: {question!r}")
    return str(number(m.group(1)) + number(m.group(2)))


def menu_and_check(scratch):
    """Where the menu's buttons are, and the check's keys once Rate has
    brought it up (found by replaying that tap)."""
    places = locate("MainScene", ["RateBtn"], at=1, size=SIZE)
    x, y = places["RateBtn"]
    rate = os.path.join(scratch, "rate.json")
    # Recordings hold screen pixels from the bottom left.
    write_recording(rate, "MainScene", SIZE,
                    [(FRAME, [])] * 60 + [(FRAME, [("down", x, SIZE[1] - y)]),
                                          (FRAME, [("up", x, SIZE[1] - y)]), (FRAME, [])])
    names = [KEYS + "Key" + d for d in "0123456789"] + [KEYS + "OK", CANCEL]
    places.update(locate("MainScene", names, at=0, size=SIZE, extra=["--replay", rate]))
    return places


class Rate(WindowTest):
    def test_a_grown_ups_answer_opens_the_store_page(self):
        game = Game("--scene", "MainScene", display=self.display, start=False)
        try:
            places = menu_and_check(game.scratch)
            game.start()
            game.wait_for(r"^trace: shown MainScene ")
            game.tap(places["RateBtn"])
            question = game.wait_for(r"^trace: adult check (Grown-ups: .*)$").group(1)
            self.assertEqual(game.links(), [], "nothing leaves before the answer")
            game.tap(*[places[KEYS + "Key" + d] for d in answer(question)], places[KEYS + "OK"])
            game.wait_for(r"^trace: adult check passed$")
            url = "https://play.google.com/store/apps/details?id=com.kidcare.game"
            game.wait_for(r"^trace: link " + url.replace("?", r"\?") + "$")
            self.assertEqual(game.wait_for_link(), [url])
            self.assertEqual(game.quit(), 0, game.output())
            self.assertEqual(game.links(), [url])
        finally:
            game.close()

    def test_cancel_and_escape_open_nothing_and_escape_is_the_checks_alone(self):
        game = Game("--scene", "MainScene", display=self.display, start=False)
        try:
            places = menu_and_check(game.scratch)
            game.start()
            game.wait_for(r"^trace: shown MainScene ")
            game.tap(places["RateBtn"])
            game.wait_for(r"^trace: adult check Grown-ups: ")
            game.tap(places[CANCEL])
            game.wait_for(r"^trace: adult check closed$")
            # A cancel costs nothing: the next opening asks at once; Escape
            # closes it and is the check's alone.
            start = game.mark()
            game.tap(places["RateBtn"])
            game.wait_for(r"^trace: adult check Grown-ups: ")
            game.key("Escape")
            game.wait_for(r"^trace: adult check closed$")
            self.assertEqual(game.quit(), 0, game.output())
            self.assertEqual(game.lines_matching(r"^trace: panel in view$", start), [],
                             "Escape on the check must not bring up the exit panel")
            self.assertEqual(game.lines_matching(r"^trace: link ", 0), [])
            self.assertEqual(game.links(), [])
        finally:
            game.close()


if __name__ == "__main__":
    unittest.main()
