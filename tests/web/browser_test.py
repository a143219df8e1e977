#!/usr/bin/python3
"""The web catalogue in a real headless browser at a phone's size.

Fills a program folder from the sample film database (cinaro-cli import), serves it with
cinaro-cli serve on a loopback port and opens it in Debian's Chromium through its driver:
the list, a search typed as on a phone, a film page, "Habe ich?", the dark look; then the
same for the folder written by export-web, opened from file://. Screenshots of every step
stay in the artifact folder.

Usage: browser_test.py --cli C --server S --data D --artifacts DIR
"""
import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.common.exceptions import NoAlertPresentException

SCRIPT_TITLE = "<script>alert(1)</script>"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, check, timeout=15):
    end = time.time() + timeout
    while time.time() < end:
        try:
            if check():
                return
        except Exception:  # noqa: BLE001 - an element may be replaced while we look
            pass
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def fill_folder(cli, server, data, folder):
    for sub in ("daten", "bilder", "xxl"):
        os.makedirs(os.path.join(folder, sub))
    port = free_port()
    srv = subprocess.Popen([server, "--port", str(port), "--host", "127.0.0.1", "--data", data],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for("the sample server", lambda: socket.create_connection(("127.0.0.1", port), 1).close() or True)
        with open(os.path.join(folder, "daten", "cinaro.ini"), "w", encoding="cp1252") as ini:
            ini.write(f"[GLOBAL]\nOnlineDB=http://127.0.0.1:{port}\n")
        titles = [line[len("Titel: "):].strip() for line in open(os.path.join(data, "catalogue.txt"), encoding="utf-8")
                  if line.startswith("Titel: ")]
        with open(os.path.join(folder, "titel.txt"), "w", encoding="utf-8") as f:
            f.write("Titel\n" + "\n".join(titles[:30] + [SCRIPT_TITLE]) + "\n")
        subprocess.run([cli, "--dir", folder, "import", os.path.join(folder, "titel.txt")], check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
    finally:
        srv.terminate()
        srv.wait()
    return titles


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage"):
        options.add_argument(flag)
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": {"width": 360, "height": 740,
                                                                          "pixelRatio": 2.0}})
    service = webdriver.ChromeService(executable_path="/usr/bin/chromedriver") if hasattr(
        webdriver, "ChromeService") else webdriver.chrome.service.Service("/usr/bin/chromedriver")
    return webdriver.Chrome(options=options, service=service)


def shown_rows(driver):
    return [li for li in driver.find_elements(By.CSS_SELECTOR, "#films li") if li.is_displayed()]


def check_catalogue(driver, start_url, shots, prefix):
    driver.get(start_url)
    wait_for("the list", lambda: len(shown_rows(driver)) > 10)
    # The page fits the phone: nothing wider than the viewport.
    assert driver.execute_script("return document.documentElement.scrollWidth") <= 360, "wider than the phone"
    titles = [e.text for e in driver.find_elements(By.CSS_SELECTOR, "#films .t")]
    assert SCRIPT_TITLE in titles, "the title with <script> is shown as text"
    try:
        driver.switch_to.alert
        raise AssertionError("the title's script ran")
    except NoAlertPresentException:
        pass
    driver.save_screenshot(os.path.join(shots, prefix + "-1-liste.png"))

    search = driver.find_element(By.CSS_SELECTOR, "input[name=q]")
    search.send_keys("sternenst")
    wait_for("the search", lambda: 0 < len(shown_rows(driver)) < 5 and all(
        "sternenst" in li.get_attribute("data-s") for li in shown_rows(driver)))
    row = [li for li in shown_rows(driver) if li.find_element(By.CLASS_NAME, "t").text == "Sternenstaub"][0]
    assert "Ja" in driver.find_element(By.ID, "answer").text
    driver.save_screenshot(os.path.join(shots, prefix + "-2-suche.png"))

    row.find_element(By.TAG_NAME, "a").click()
    wait_for("the film page", lambda: driver.find_element(By.TAG_NAME, "h1").text == "Sternenstaub")
    assert driver.find_element(By.CSS_SELECTOR, ".film dl").text.count("\n") > 4
    assert driver.execute_script("return document.querySelector('img.cover').naturalWidth") > 0, "cover shown"
    driver.save_screenshot(os.path.join(shots, prefix + "-3-film.png"))

    driver.back()
    search = driver.find_element(By.CSS_SELECTOR, "input[name=q]")
    search.clear()
    search.send_keys("gibt es nicht")
    wait_for("no hits", lambda: len(shown_rows(driver)) == 0)
    assert "Nein" in driver.find_element(By.ID, "answer").text
    driver.save_screenshot(os.path.join(shots, prefix + "-4-nein.png"))


def main():
    parser = argparse.ArgumentParser()
    for option in ("--cli", "--server", "--data", "--artifacts"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    shutil.rmtree(args.artifacts, ignore_errors=True)
    os.makedirs(args.artifacts)
    work = tempfile.mkdtemp(prefix="cinaro-web-")
    serve = None
    driver = None
    try:
        folder = os.path.join(work, "filme")
        fill_folder(args.cli, args.server, args.data, folder)
        serve = subprocess.Popen([args.cli, "--dir", folder, "serve", "--port", "0", "--bind", "127.0.0.1"],
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = serve.stdout.readline().strip()
        assert address.startswith("http://127.0.0.1:"), address
        driver = browser()
        # Without the key: nothing but 401.
        driver.get(address.split("?")[0])
        assert "Schlüssel" in driver.find_element(By.TAG_NAME, "body").text
        check_catalogue(driver, address, args.artifacts, "server")

        driver.get(address.split("?")[0] + "habe?q=Grenzg%C3%A4nger")  # the cookie opens it now
        assert "Ja" in driver.find_element(By.CSS_SELECTOR, ".answer").text
        driver.save_screenshot(os.path.join(args.artifacts, "server-5-habe-ich.png"))
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                               {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        driver.get(address.split("?")[0])
        wait_for("the dark list", lambda: len(shown_rows(driver)) > 10)
        driver.save_screenshot(os.path.join(args.artifacts, "server-6-dunkel.png"))
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

        export = os.path.join(work, "katalog")
        subprocess.run([args.cli, "--dir", folder, "export-web", export], check=True, stderr=subprocess.DEVNULL)
        check_catalogue(driver, "file://" + export + "/index.html", args.artifacts, "datei")
        print("browser test passed; screenshots in", args.artifacts)
        return 0
    finally:
        if driver:
            driver.quit()
        if serve:
            serve.terminate()
            serve.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
