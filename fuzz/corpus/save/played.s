<?xml version="1.0" encoding="utf-8"?>
<SaveContainer xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <appVersion>0.9 &amp; &lt;beta&gt;</appVersion>
  <noads>true</noads>
  <isFirstLaunch>false</isFirstLaunch>
  <progression>
    <coins>9000000000</coins>
    <level>31</level>
    <levelDuration>0.1</levelDuration>
    <timePlayed>1E-05</timePlayed>
    <diagLeftPrice>84</diagLeftPrice>
    <tutorialStep>4</tutorialStep>
    <unitList>
      <Vector4><x>-2</x><y>1</y><z>3</z><w>0</w></Vector4>
      <Vector4><x>3.4028235E+38</x><y>0.0001</y><z>12.5</z><w>3</w></Vector4>
    </unitList>
  </progression>
</SaveContainer>
